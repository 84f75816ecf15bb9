#pragma once

#include "platform/core/component.h"

namespace platform {

/// Shakes the Camera on its object: a decaying wobble of the view for a moment (a hard
/// landing). Counts real time, so a shake started just before the game freezes still ends.
class CameraShake : public Component {
  public:
    /// Starts a shake of up to `metres` that dies away over `seconds`; a stronger shake
    /// replaces a weaker one still running.
    void Shake(float metres, float seconds);
    bool IsShaking() const { return m_elapsed < m_seconds; }

    void Update() override;
    void OnDisable() override;

  private:
    float m_metres = 0.0f;
    float m_seconds = 0.0f;
    float m_elapsed = 0.0f;
};

}  // namespace platform
