#pragma once

#include "platform/core/component.h"
#include "platform/ui/held_pointers.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/pointer_handlers.h"

namespace platform {

/// Press and release listeners for a control that acts while held (the horn): pressed by the
/// first pointer to hold it, released when the last one comes up. A release also comes when the
/// control is disabled while held, so nothing stays on.
class PointerEvents : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    ListenerList<> onPointerDown;
    ListenerList<> onPointerUp;

    void OnPointerDown(const PointerEventData& data) override {
        if (m_pointers.Add(data.pointerId)) onPointerDown.Invoke();
    }
    void OnPointerUp(const PointerEventData& data) override {
        if (m_pointers.Remove(data.pointerId)) onPointerUp.Invoke();
    }
    void OnDisable() override {
        if (m_pointers.Clear()) onPointerUp.Invoke();
    }

  private:
    HeldPointers m_pointers;
};

}  // namespace platform
