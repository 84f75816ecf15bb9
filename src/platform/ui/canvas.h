#pragma once

#include "platform/core/component.h"

namespace platform {

/// The root of a UI tree: its children lay out in a 1920x1080 reference canvas that is scaled
/// to fit the screen and centred (letterboxed). Canvases draw over the world, lower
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
