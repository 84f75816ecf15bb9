#include "platform/ui/pedal_control.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/graphic.h"
#include "platform/input/input_system.h"

namespace platform {

void PedalControl::OnPointerDown(const PointerEventData& data) {
    if (m_held) return;  // a second finger on a held pedal changes nothing
    m_held = true;
    m_pointerId = data.pointerId;
    InputSystem::PressAxis(axisName, GetInstanceID(), axisValue);
    ShowState();
}

void PedalControl::OnPointerUp(const PointerEventData& data) {
    if (m_held && data.pointerId == m_pointerId) Release();
}

void PedalControl::OnDisable() {
    if (m_held) Release();
}

void PedalControl::Release() {
    m_held = false;
    if (Engine::CurrentOrNull()) InputSystem::ReleaseAxis(axisName, GetInstanceID());
    ShowState();
    onRelease.Invoke(static_cast<int>(std::lround(axisValue)));
}

void PedalControl::ShowState() {
    auto* g = GetComponent<Graphic>();
    if (g) g->SetStateTint(m_held ? pressedTint : Color::white());
    pressedSprite.Show(g, m_held);
}

}  // namespace platform
