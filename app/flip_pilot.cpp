/*
 * Sums the rotation between frames of a flight, so a flip is measured in degrees turned, and
 * passes every frame outside a flip to the careful autopilot.
 */
#include "flip_pilot.h"

#include <cmath>

namespace {
float TurnBetween(float from, float to) {
    // From 350 to 10 this gives 200, and less 180 a turn of 20.
    float d = std::fmod(to - from + 540.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
}  // namespace

float FlipPilot::Decide(const AutopilotView& view) {
    if (view.grounded) {
        m_airborne = m_flipping = false;
        return m_careful.Decide(view);
    }
    if (!m_airborne) {
        m_airborne = true;
        m_turned = 0.0f;
    } else {
        m_turned += TurnBetween(m_lastRotation, view.rotation);
    }
    m_lastRotation = view.rotation;
    if (!m_flipping && m_turned < 1.0f && view.height >= minHeight) {
        m_flipping = true;
        ++attempts;
    }
    if (m_flipping && m_turned < handOver) return -1.0f;  // gas: nose up and over
    return m_careful.Decide(view);
}
