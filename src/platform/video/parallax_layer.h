#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/video/drawable.h"
#include "platform/video/sprite.h"

namespace platform {

/// A background picture that moves slower than the world: `factor` 0 stays fixed to the
/// camera (far sky), 1 moves with the world like any sprite. Repeated sideways to fill the
/// view; the picture's bottom edge sits at the object's y. Give it a low sorting order.
class ParallaxLayer : public Drawable {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    float factor = 0.3f;
    bool repeatX = true;

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool CoversView(const Camera& camera, Vector2 screenSize) const override;

  private:
    /// The world rectangle of the tile at the layer's origin, as the camera sees it now.
    Rect Tile(const Camera& camera) const;
};

}  // namespace platform
