#include "autopilot.h"

#include <cmath>

namespace {
float Wrap(float degrees) {
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}
}  // namespace

float Autopilot::Decide(const AutopilotView& view) const {
    const float predicted = Wrap(view.rotation + view.angularVelocity * lookAhead);
    if (view.grounded) {
        const float lift = Wrap(predicted - view.groundAngle);
        return lift > maxWheelie || predicted > maxNoseUp ? 0.0f : -1.0f;
    }
    // In the air the pedals turn the car: gas lifts the nose, brake drops it.
    const float off = Wrap(predicted - view.landingAngle);
    if (off > airTolerance) return 1.0f;
    if (off < -airTolerance) return -1.0f;
    return 0.0f;
}
