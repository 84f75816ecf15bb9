#pragma once

#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/vector2.h"

namespace platform {

class Camera;
class Renderer;
class ScreenCover;

/// A component that draws itself into the world each frame while it is enabled and active:
/// lower `sortingOrder` first, equal orders in the order they were enabled.
class Drawable : public Component {
  public:
    int sortingOrder = 0;

    /// Draws with the camera's view; called in phase 7 only while enabled and active.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;
    /// Gets its pictures ready to draw (Renderer::Prepare); called before the first frame after
    /// it is enabled.
    virtual void PreparePictures(Renderer& renderer) { (void)renderer; }
    /// True for a kind that can hide what lies behind it (asked once, as it is enabled).
    virtual bool MayCover() const { return false; }
    /// Adds what it will hide under opaque pixels this frame: whatever draws before it (the
    /// camera's background included) is then drawn only where it shows. Called just before the
    /// world draws, nearest drawable first.
    virtual void CoverBehind(Renderer& renderer, const Camera& camera, ScreenCover& cover) {
        (void)renderer, (void)camera, (void)cover;
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Renderer;
    size_t m_drawSlot =
        static_cast<size_t>(-1);  // its place in the renderer's list while registered
};

}  // namespace platform
