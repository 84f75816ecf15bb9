#pragma once

#include <vector>

/// The short buzzes a player feels in hand: a coin taken, a hard landing, a purchase. The
/// player's switch is stored under "vibration" like the volumes (on for a fresh install); with
/// it off, or on a device without a motor, nothing buzzes.
class Haptics {
  public:
    enum class Kind { Coin, HardLanding, Purchase };

    /// Stored under "vibration": 1 on (the default), 0 off.
    static bool IsOn();
    static void SetIsOn(bool on);
    /// Buzzes for `kind` when the switch is on.
    static void Pulse(Kind kind);
    /// Milliseconds on, off, on...: a tick for a coin, a thud for a landing, a double tap for a
    /// purchase.
    static std::vector<int> PatternOf(Kind kind);
};
