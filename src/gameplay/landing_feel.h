#pragma once

#include "platform/core/component.h"

/// Makes a hard landing felt: when the selected car comes down on its wheels falling faster
/// than `hardSpeed`, the view shakes, the thud sounds, a gamepad rumbles and the phone buzzes, all
/// harder the faster it fell. Lives on the run's copy of the map.
class LandingFeel : public platform::Component {
  public:
    /// Metres per second of fall from which a landing counts as hard.
    float hardSpeed = 7.0f;
    /// The fall speed at which the feedback is at its strongest.
    float fullSpeed = 16.0f;

    /// 0 for a soft landing, up to 1 at `fullSpeed` and beyond.
    float Hardness(float fallSpeed) const;
    /// One frame: wheels on the ground or not and the body's vertical speed (m/s, up positive).
    void Step(bool grounded, float verticalSpeed);
    /// Hard landings felt this run.
    int HardLandings() const { return m_hardLandings; }

    void Update() override;

  private:
    void Feel(float hardness);

    bool m_airborne = false;
    float m_fallSpeed = 0.0f;
    int m_hardLandings = 0;
};
