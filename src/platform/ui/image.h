#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/ui/graphic.h"
#include "platform/video/sprite.h"

namespace platform {

/// A picture on the canvas, tinted by `color`; without a sprite a plain rectangle of `color`.
/// Sliced pictures keep their sprite's borders at their pixel size (times
/// `pixelsPerUnitMultiplier`) and stretch only the middle, so rounded corners stay round.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;
    /// Bottom colour of a vertical gradient; `color` is the top. Unset: plain `color`.
    bool useGradient = false;
    Color gradientBottom = Color::white();

    void Draw(const UiDrawContext& context) override;
    /// Its picture, and one a control on its object may swap in, once a picture is set.
    void PreparePictures(Renderer& renderer) override;

  private:
    void DrawSimple(const UiDrawContext& context, const Rect& uv, Color top, Color bottom) const;
    void DrawSliced(const UiDrawContext& context, Color top, Color bottom) const;

    const Sprite* m_prepared = nullptr;
};

}  // namespace platform
