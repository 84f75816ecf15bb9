/*
 * Keeps the pressed pedals as a list in press order, so the newest remaining entry for an axis
 * decides its value and releasing that one brings back the one before it.
 */
#include "platform/ui/pedal_state.h"

#include <algorithm>

namespace platform {

void PedalState::PedalPressed(const std::string& axis, float value) { m_held.emplace_back(axis, value); }

void PedalState::PedalReleased(const std::string& axis, float value) {
    // Equal pairs can be held twice; one release removes a single entry, the earliest.
    auto found = std::find(m_held.begin(), m_held.end(), std::make_pair(axis, value));
    if (found != m_held.end()) m_held.erase(found);
}

float PedalState::AxisValue(const std::string& axis) const {
    for (auto it = m_held.rbegin(); it != m_held.rend(); ++it)
        if (it->first == axis) return it->second;
    return 0.0f;
}

bool PedalState::IsHeld(const std::string& axis) const {
    return std::any_of(m_held.begin(), m_held.end(), [&](const auto& h) { return h.first == axis; });
}

}  // namespace platform
