#pragma once

#include "platform/core/component.h"

/// The screen of a paused run (the game is frozen while it is up): resume, restart the map or
/// leave for the garage. Leaving records nothing of the run and shows no ad. Esc resumes.
class PauseUI : public platform::Component {
  public:
    /// Game speed 1 before the fades, so the car moves again while this screen fades out
    /// behind the gameplay screen; the engine sound goes on where it stopped.
    void Resume();
    void Garage();
    void Retry();

    /// Holds the engine sound where it is.
    void OnEnable() override;
    void Update() override;
};
