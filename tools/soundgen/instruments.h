#pragma once

#include <cstdint>

#include "dsp.h"

/// One-shot notes and hits, each rendered into a fresh buffer that starts at its onset.
namespace soundgen::instruments {

Buffer Kick(float gain);
Buffer Snare(float gain, std::uint32_t seed);
Buffer HiHat(float gain, bool open, std::uint32_t seed);
Buffer Clap(float gain, std::uint32_t seed);
/// A soft electric piano: a sine pair with a bell-like attack, `seconds` long.
Buffer Keys(double hz, double seconds, float gain);
/// A slow, wide pad: detuned saws through a low-pass.
Buffer Pad(double hz, double seconds, float gain);
/// A round bass with a plucked start.
Buffer Bass(double hz, double seconds, float gain);
/// A short bright pluck for arpeggios and leads.
Buffer Pluck(double hz, double seconds, float gain);
/// A bell: inharmonic partials with a long decay (pickups, purchase).
Buffer Bell(double hz, double seconds, float gain);

}  // namespace soundgen::instruments
