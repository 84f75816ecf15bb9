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
    bool slippery = false;      // the road holds less once a wheel spins on it (snow)
    float wheelSpin = 0.0f;     // metres per second the driven wheel's rim outruns the car
};

/// A careful driver for content checks: full gas on the ground, easing off when the nose lifts
/// off the road (a climb taken too hard tips a car over backwards), and in the air tipping the
/// car to meet the road where it will land. Pulling away or climbing on a slippery road, it
/// feathers the gas while the driven wheel spins (every other frame), so the tyre bites again.
/// Returns the pedal axis value (gas -1, brake +1, 0 none).
class Autopilot {
  public:
    float Decide(const AutopilotView& view);

    float maxNoseUp = 44.0f;    // degrees on the ground before easing off
    float maxWheelie = 9.0f;    // degrees the nose may lift off the road before easing off
    float airTolerance = 8.0f;  // degrees either side of the landing slope in the air
    float lookAhead = 0.35f;    // seconds of spin counted when judging the angle
    float maxWheelSpin = 1.0f;  // metres per second of wheel spin on a slippery road
    float minSpinClimb = 5.0f;  // degrees of climb from which it minds the spin
    float maxSpinSpeed = 6.0f;  // metres per second below which it minds the spin anyway

  private:
    int m_spinFrames = 0;  // frames in a row the wheel has spun
};
