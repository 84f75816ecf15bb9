/*
 * Keeps held presses in order of arrival, with the newest deciding the raw value. Press and
 * Release show in raw() at once, but value() follows only through Update.
 */
#include "platform/input/virtual_axis.h"

#include <algorithm>
#include <cmath>

namespace platform {

float VirtualAxis::raw() const {
    if (m_presses.empty()) return 0.0f;
    return m_presses.back().direction > 0.0f ? 1.0f : -1.0f;
}

void VirtualAxis::Press(uint64_t source, float direction) {
    // Leaves one entry per source and moves a repeated press to the newest place.
    Release(source);
    if (direction != 0.0f) m_presses.push_back({source, direction});
}

void VirtualAxis::Release(uint64_t source) {
    std::erase_if(m_presses, [&](const HeldPress& p) { return p.source == source; });
}

void VirtualAxis::ReleaseAll() {
    m_presses.clear();
}

bool VirtualAxis::IsHeld(uint64_t source) const {
    return std::any_of(m_presses.begin(), m_presses.end(),
                       [&](const HeldPress& p) { return p.source == source; });
}

void VirtualAxis::Update(float seconds) {
    float target = raw();
    if (target * m_value < 0.0f) m_value = 0.0f;  // snap through zero on a reversal
    // At sensitivity 3, 0.1 seconds allow a step of 0.3: 0 moves to 0.3, while 0.9 lands on 1
    // without overshooting. Negative time gives no step.
    float step = sensitivity * std::max(0.0f, seconds);
    if (std::abs(target - m_value) <= step)
        m_value = target;
    else
        m_value += target > m_value ? step : -step;
}

}  // namespace platform
