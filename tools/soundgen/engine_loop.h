#pragma once

#include "dsp.h"

namespace soundgen {

/// The engine: a four-cylinder firing at a fixed rate, recorded high enough that the game's
/// pitch range (about 0.3 to 0.9) sweeps it from idle to high revs. The loop holds a whole number
/// of engine cycles and every filter runs round the loop, so it repeats without a seam.
class EngineLoop {
  public:
    /// Samples between two firings: 44100 / 368 = 119.8 Hz firing frequency at pitch 1.
    static constexpr int kFiringPeriod = 368;
    static constexpr int kCylinders = 4;
    /// Engine cycles in the loop (each cycle fires every cylinder once): about one second.
    static constexpr int kCycles = 30;

    Buffer Render() const;
};

}  // namespace soundgen
