#pragma once

#include "dsp.h"

namespace soundgen {

/// Short one-shot effects, and the three horns (loops: the horn sounds while held).
class SoundEffects {
  public:
    static constexpr int kHorns = 3;

    Buffer Backfire() const;
    Buffer Coin() const;
    Buffer Fuel() const;
    /// Horn `index` 0..2: a two-tone car horn, a small high beeper, a truck's air horn.
    Buffer Horn(int index) const;
    Buffer Click() const;
    Buffer Purchase() const;
    Buffer NotEnoughMoney() const;
    /// Two falling beeps: a quarter of the tank is left.
    Buffer LowFuel() const;
    /// A rising sparkle for a trick paid on landing.
    Buffer Trick() const;
    /// A heavy thud with a rattle: the car slamming down from high.
    Buffer HardLanding() const;
};

}  // namespace soundgen
