#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/video/drawable.h"
#include "platform/video/sprite.h"

namespace platform {

/// Draws a picture at its object's pose (position, rotation, scale), tinted by `color`
/// (alpha included), optionally mirrored. Nothing is drawn without a sprite.
class SpriteRenderer : public Drawable {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    void Draw(Renderer& renderer, const Camera& camera) override;
    void PreparePictures(Renderer& renderer) override;

  private:
    friend class SpriteGroup;
    bool m_inGroup = false;  // a SpriteGroup draws it
};

}  // namespace platform
