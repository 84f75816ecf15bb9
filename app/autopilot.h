#pragma once

/// What the autopilot sees of the car.
struct AutopilotView {
    float rotation = 0.0f;         // body angle, degrees, counter-clockwise (nose up going right)
    float angularVelocity = 0.0f;  // degrees per second
    float speed = 0.0f;            // metres per second along +x
    bool grounded = false;
};

/// A small driver for content checks: full gas on the ground, easing off before the nose comes
/// up too far, and tipping the car to land level in the air. Returns the pedal axis value
/// (gas -1, brake +1, 0 none).
class Autopilot {
  public:
    float Decide(const AutopilotView& view) const;

    float maxNoseUp = 44.0f;     // degrees on the ground before easing off
    float airTolerance = 10.0f;  // degrees either side of level in the air
    float lookAhead = 0.35f;     // seconds of spin counted when judging the angle
};
