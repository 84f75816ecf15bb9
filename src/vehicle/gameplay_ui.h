#pragma once

#include "platform/core/component.h"

/// The gameplay screen's controls other than the pedals: pause, horn, and the backfire pop when
/// a pedal is let go at high revs.
class GameplayUI : public platform::Component {
public:
    void Pause();
    /// A pedal was released: -1 the gas pedal, +1 the brake pedal.
    void GasUp(int value);
    void HornDown();
    void HornUp();

    /// The horn never sounds on once the gameplay screen has gone.
    void OnDisable() override { HornUp(); }
};
