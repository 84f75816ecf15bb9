#pragma once

#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/vector2.h"

namespace platform {

class Camera;
class Renderer;

/// A component that draws itself into the world each frame while it is enabled and active:
/// lower `sortingOrder` first, equal orders in the order they were enabled.
class Drawable : public Component {
  public:
    int sortingOrder = 0;

    /// Draws with the camera's view; called in phase 7 only while enabled and active.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;
    /// True when this frame it will hide the whole view under opaque pixels: whatever draws
    /// before it (the camera's background included) is then skipped.
    virtual bool CoversView(const Camera& camera, Vector2 screenSize) const {
        (void)camera, (void)screenSize;
        return false;
    }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Renderer;
    size_t m_drawSlot =
        static_cast<size_t>(-1);  // its place in the renderer's list while registered
};

}  // namespace platform
