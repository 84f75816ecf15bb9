#pragma once

#include "platform/core/component.h"

/// The gameplay screen's controls other than the pedals: pause, horn, and the backfire pop when
/// a pedal is let go at high revs. Esc pauses too.
class GameplayUI : public platform::Component {
  public:
    /// Freezes the game and brings up the pause screen.
    void Pause();
    /// A pedal was released: -1 the gas pedal, +1 the brake pedal.
    void GasUp(int value);
    void HornDown();
    void HornUp();

    void Update() override;

    /// The horn never sounds on once the gameplay screen has gone.
    void OnDisable() override { HornUp(); }
};
