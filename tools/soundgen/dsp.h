#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// Building blocks for the synthesised sounds. Everything is deterministic: noise comes from
/// fixed seeds, so every build writes the same files.
namespace soundgen {

using Buffer = std::vector<float>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 44100.0;

/// White noise in -1..1 from a fixed seed.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    float Next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return float(double(m_state) / 2147483647.5 - 1.0);
    }

  private:
    std::uint32_t m_state;
};

/// A second-order filter (the usual cookbook forms).
class Biquad {
  public:
    static Biquad LowPass(double hz, double q);
    static Biquad HighPass(double hz, double q);
    static Biquad BandPass(double hz, double q);

    float Process(float x);
    /// Filters in place.
    void Run(Buffer& b);
    /// Filters a loop in place as if it had always been playing round: a first pass warms the
    /// filter state up on the loop itself, so the end flows into the start without a click.
    void RunLooped(Buffer& b);

  private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0, m_b1, m_b2, m_a1, m_a2;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

double MidiHz(double note);
/// Adds `clip` into `target` at `offset`, wrapping past the end (for loops) or cutting it.
void MixInto(Buffer& target, const Buffer& clip, long offset, float gain, bool wrap);
/// A feedback echo on a loop, wrapped so the tail of the end sounds over the start.
void LoopedEcho(Buffer& b, long delay, float feedback, float mix);
/// Scales so the RMS of the audible part is `rmsDb` dBFS, but never lets the peak pass `peakDb`.
void Normalise(Buffer& b, double rmsDb, double peakDb);
/// Rotates a loop so it starts at the rising zero crossing nearest its start.
void StartAtZeroCrossing(Buffer& b);
/// Soft saturation, for a little warmth and to tame peaks.
float Saturate(float x, float drive);

}  // namespace soundgen
