#include "platform/ui/button.h"

#include "platform/core/transform.h"

namespace platform {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    SetPressed(false);
    ShowState();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) { SetPressed(false); }

void Button::OnPointerTap(const PointerEventData&) {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    if (pressed) {
        m_restScale = transform().localScale();
        transform().SetLocalScale(m_restScale * pressedScale);
    } else {
        transform().SetLocalScale(m_restScale);
    }
    ShowState();
}

void Button::ShowState() {
    if (Graphic* g = targetGraphic.get())
        g->SetStateTint(!interactable ? disabledTint : m_pressed ? pressedTint : Color::white());
}

}  // namespace platform
