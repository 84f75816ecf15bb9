#pragma once

#include <array>

#include "gameplay/ghost_track.h"
#include "platform/core/component.h"

class Car;

/// Records the run's car on the run's copy of the map, from the moment the car is put at the
/// start: its body and wheels every GhostTrack::kStepSeconds of game time. When the run ends
/// further than the course's stored ghost got (or there is none), the recording becomes the
/// course's ghost. A run left from the pause screen keeps nothing.
class GhostRecorder : public platform::Component {
  public:
    const GhostTrack& track() const { return m_track; }
    /// Fixed steps of the run seen so far (the run's game time over the fixed step).
    int steps() const { return m_steps; }

    void Awake() override;
    void FixedUpdate() override;

  private:
    void Sample(const Car& car);
    /// At the run's end: keeps the recording when it beats the stored ghost.
    void Keep();

    GhostTrack m_track;
    int m_steps = 0;
    // The last rotations read (degrees as the transforms give them), to count turns on.
    float m_lastBody = 0.0f;
    std::array<float, GhostFrame::kMaxWheels> m_lastSpin{};
};
