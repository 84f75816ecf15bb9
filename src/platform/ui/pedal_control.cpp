/*
 * Holds an input axis down while at least one pointer is on the pedal. The first pointer presses
 * the axis; when the last one lifts, slides off or the pedal is disabled, Release lets it go and
 * tells the listeners.
 */
#include "platform/ui/pedal_control.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/ui/graphic.h"

namespace platform {

void PedalControl::OnPointerDown(const PointerEventData& data) {
    if (!m_pointers.Add(data.pointerId)) return;  // a further finger on a held pedal adds nothing
    InputSystem::PressAxis(axisName, GetInstanceID(), axisValue);
    ShowState();
}

void PedalControl::OnPointerUp(const PointerEventData& data) {
    // Remove is true only once per held pointer, so an exit followed by an up releases once.
    if (m_pointers.Remove(data.pointerId)) Release();
}

void PedalControl::OnPointerExit(const PointerEventData& data) {
    if (m_pointers.Remove(data.pointerId)) Release();
}

void PedalControl::OnDisable() {
    if (m_pointers.Clear()) Release();
}

void PedalControl::Release() {
    if (Engine::CurrentOrNull()) InputSystem::ReleaseAxis(axisName, GetInstanceID());
    // The pointer set is already empty here, so this restores the unpressed look.
    ShowState();
    onRelease.Invoke(static_cast<int>(std::lround(axisValue)));
}

void PedalControl::ShowState() {
    auto* g = GetComponent<Graphic>();
    if (g) g->SetStateTint(isHeld() ? pressedTint : Color::white());
    pressedSprite.Show(g, isHeld());
}

}  // namespace platform
