#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/sprite_swap.h"

namespace platform {

/// A hold-to-press pedal: while a pointer holds it, the virtual axis `axisName` is held at
/// `axisValue` (gas -1, brake +1 on "Horizontal") through the input package. On release, and
/// when the control is disabled or its screen hidden while held, the axis is let go and the
/// release listeners run with the pedal's value as a whole number.
class PedalControl : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    std::string axisName = "Horizontal";
    float axisValue = -1.0f;
    ListenerList<int> onRelease;
    Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    /// The pedal pushed down, shown while held.
    SpriteSwap pressedSprite;

    bool isHeld() const { return m_held; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override;

private:
    void Release();
    void ShowState();

    bool m_held = false;
    int m_pointerId = 0;
};

}  // namespace platform
