#pragma once

#include "platform/core/component.h"

namespace platform {

/// The root of a UI tree: its children lay out in canvas units, a 1920x1080 reference scaled to
/// fit the window and widened (or heightened) to the window's aspect, so the canvas always
/// covers the window; anchors keep elements at their edges (UISystem::CanvasToScreen).
/// Canvases draw over the world, lower
/// `sortingOrder` first; within one, children draw after their parent and later siblings on top.
class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
