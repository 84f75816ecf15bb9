#include "autopilot.h"

#include <cmath>

namespace {
float Wrap(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
}  // namespace

float Autopilot::Decide(const AutopilotView& view) {
    const float predicted = Wrap(view.rotation + view.angularVelocity * lookAhead);
    if (view.grounded) {
        const float lift = Wrap(predicted - view.groundAngle);
        // Pulling away or climbing, where the tyre has to push, a spinning wheel is slower.
        const bool pushing = view.groundAngle > minSpinClimb || view.speed < maxSpinSpeed;
        const bool spinning = view.slippery && pushing && view.wheelSpin > maxWheelSpin;
        m_spinFrames = spinning ? m_spinFrames + 1 : 0;
        const bool feathered = m_spinFrames % 2 == 1;
        return lift > maxWheelie || predicted > maxNoseUp || feathered ? 0.0f : -1.0f;
    }
    // In the air the pedals turn the car: gas lifts the nose, brake drops it.
    const float off = Wrap(predicted - view.landingAngle);
    if (off > airTolerance) return 1.0f;
    if (off < -airTolerance) return -1.0f;
    return 0.0f;
}
