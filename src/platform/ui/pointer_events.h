#pragma once

#include "platform/core/component.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_handlers.h"

namespace platform {

/// Press and release listeners for a control that acts while held (the horn). A release also
/// comes when the control is disabled while held, so nothing stays on.
class PointerEvents : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    ListenerList<> onPointerDown;
    ListenerList<> onPointerUp;

    void OnPointerDown(const PointerEventData&) override {
        m_held = true;
        onPointerDown.Invoke();
    }
    void OnPointerUp(const PointerEventData&) override { Release(); }
    void OnDisable() override { Release(); }

private:
    void Release() {
        if (!m_held) return;
        m_held = false;
        onPointerUp.Invoke();
    }
    bool m_held = false;
};

}  // namespace platform
