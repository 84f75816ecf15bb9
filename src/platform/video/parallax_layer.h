#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/video/drawable.h"
#include "platform/video/sprite.h"

namespace platform {

/// A background picture that moves slower than the world: `factor` 0 stays fixed to the
/// camera (far sky), 1 moves with the world like any sprite. Repeated sideways to fill the
/// view; the picture's bottom edge sits at the object's y. Give it a low sorting order. Its
/// opaque foot hides the layers behind it.
class ParallaxLayer : public Drawable {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    float factor = 0.3f;
    bool repeatX = true;

    void Draw(Renderer& renderer, const Camera& camera) override;
    void PreparePictures(Renderer& renderer) override;
    bool MayCover() const override { return true; }
    void CoverBehind(Renderer& renderer, const Camera& camera, ScreenCover& cover) override;

  private:
    /// The tiles on screen: the first one's left edge and top, their size, how many.
    struct Tiles {
        int left = 0, top = 0, width = 0, height = 0, count = 0;
    };
    /// The world rectangle of the tile at the layer's origin, as the camera sees it now.
    Rect Tile(const Camera& camera) const;
    bool Place(const Camera& camera, Vector2 screen, Tiles& tiles) const;
};

}  // namespace platform
