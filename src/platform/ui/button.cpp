/*
 * Turns pointer events into clicks, a change of scale and a tint. Press, release and disable go
 * through SetPressed, which acts only on a real change of state. ShowState derives the tint from
 * `interactable` and the pressed flag, and LateUpdate repeats it, so a change to either public
 * tints or `interactable` needs no notification.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace platform {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnDisable() {
    SetPressed(false);
    // SetPressed returns early when the button was not held, so the tint is refreshed here as
    // well.
    ShowState();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (interactable) SetPressed(true);
}

void Button::OnPointerUp(const PointerEventData&) {
    SetPressed(false);
}

void Button::OnPointerTap(const PointerEventData&) {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    // A repeated press must not save the shrunken scale as the rest scale, or a button at 1 would
    // come back at 0.94.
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

namespace {

// The label and icon on a button dim with its face; a button nested inside keeps its own state.
void TintFace(GameObject& o, Color tint) {
    for (Transform* child : o.transform().children()) {
        GameObject& c = child->gameObject();
        // Skipping before the recursion leaves out the nested button's whole subtree, not just its
        // own graphics.
        if (c.GetComponent<Button>()) continue;
        for (auto& component : c.components())
            if (auto* g = dynamic_cast<Graphic*>(component.get())) g->SetStateTint(tint);
        TintFace(c, tint);
    }
}

}  // namespace

void Button::ShowState() {
    const Color tint = !interactable ? disabledTint : m_pressed ? pressedTint : Color::white();
    Graphic* g = targetGraphic.get();
    if (g) g->SetStateTint(tint);
    pressedSprite.Show(g, m_pressed);
    TintFace(gameObject(), tint);
}

}  // namespace platform
