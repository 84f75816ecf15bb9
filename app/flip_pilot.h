#pragma once

#include "autopilot.h"

/// A driver showing off: the careful autopilot, except that on a flight that starts high
/// enough above the road it holds the gas through a backflip (the nose up and over) before
/// levelling for the landing. Used to check that a jump leaves room for a flip made on purpose.
class FlipPilot {
  public:
    float Decide(const AutopilotView& view);

    /// Metres above the road that make a flight worth a flip.
    float minHeight = 3.0f;
    /// Degrees turned after which the careful driver takes over to bring the car round level.
    float handOver = 270.0f;
    /// Flips completed in the air so far (counted at the hand-over).
    int attempts = 0;

  private:
    Autopilot m_careful;
    bool m_flipping = false;
    bool m_airborne = false;
    float m_turned = 0.0f;
    float m_lastRotation = 0.0f;
};
