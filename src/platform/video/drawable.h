#pragma once

#include "platform/core/component.h"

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

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
