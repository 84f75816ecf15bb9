#pragma once

/// What the autopilot sees of the car and the road.
struct AutopilotView {
    float rotation = 0.0f;         // body angle, degrees, counter-clockwise (nose up going right)
    float angularVelocity = 0.0f;  // degrees per second
    float speed = 0.0f;            // metres per second along +x
    bool grounded = false;
    float groundAngle = 0.0f;   // degrees the road climbs under the car
    float landingAngle = 0.0f;  // degrees the road climbs where the car will come down
    float height = 0.0f;        // metres from the car down to the road below it
};

/// A careful driver for content checks: full gas on the ground, easing off when the nose lifts
/// off the road (a climb taken too hard tips a car over backwards), and in the air tipping the
/// car to meet the road where it will land. Returns the pedal axis value (gas -1, brake +1,
/// 0 none).
class Autopilot {
  public:
    float Decide(const AutopilotView& view) const;

    float maxNoseUp = 44.0f;    // degrees on the ground before easing off
    float maxWheelie = 9.0f;    // degrees the nose may lift off the road before easing off
    float airTolerance = 8.0f;  // degrees either side of the landing slope in the air
    float lookAhead = 0.35f;    // seconds of spin counted when judging the angle
};
