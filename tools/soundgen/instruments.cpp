/*
 * Renders drum hits and pitched notes sample by sample: an oscillator or noise source, in some
 * voices a filter, then an envelope and the caller's gain. Sources, filters and phases are locals,
 * so voices share no state and the same arguments give the same samples. Make fixes the length up
 * front, and FadeTail comes last in every voice but Pad, whose own envelope closes the note.
 */
#include "instruments.h"

#include <cmath>

namespace soundgen::instruments {

namespace {

Buffer Make(double seconds) {
    return Buffer(size_t(seconds * kRate), 0.0f);
}

// The decay runs from t = 0, under the attack too, so the peak stays just below 1. After `decay`
// seconds the level is down to about 37%.
double Env(double t, double attack, double decay) {
    return (t < attack ? t / attack : 1.0) * std::exp(-t / decay);
}

/// A saw oscillator with its step smoothed (polyBLEP), so it does not alias.
class Saw {
  public:
    // The step is in cycles per sample: 441 Hz gives 0.01. It must stay under half a cycle, or the
    // two smoothing zones in Next overlap.
    explicit Saw(double hz) : m_step(hz / kRate) {}
    double Next() {
        const double t = m_phase;
        double v = 2 * t - 1;
        // Within one sample of the wrap the jump is bent towards its midpoint. At t = 0 the raw
        // value -1 becomes 0, and just before the wrap the raw value near 1 also comes down to
        // about 0.
        if (t < m_step) {
            const double x = t / m_step;
            v -= x + x - x * x - 1;
        } else if (t > 1 - m_step) {
            const double x = (t - 1) / m_step;
            v -= x * x + x + x + 1;
        }
        m_phase += m_step;
        if (m_phase >= 1) m_phase -= 1;
        return v * 0.5;
    }

  private:
    double m_step;
    double m_phase = 0;
};

/// Ends a note over its last 20 ms so it never stops on a step.
void FadeTail(Buffer& b) {
    // The minimum keeps the index inside notes shorter than the fade. The last sample is
    // multiplied by 0, so the note ends exactly at zero.
    const size_t fade = std::min(b.size(), size_t(0.02 * kRate));
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= float(i) / float(fade);
}

}  // namespace

Buffer Kick(float gain) {
    Buffer b = Make(0.35);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        const double hz = 45 + 95 * std::exp(-t / 0.03);
        // The pitch drops from 140 Hz towards 45 Hz, so phase is summed step by step; multiplying
        // the current pitch by t would bend the sweep.
        phase += 2 * kPi * hz / kRate;
        // The second term is the beater click. It stays outside Env so that it starts at full
        // height.
        b[i] = float(gain * (std::sin(phase) * Env(t, 0.001, 0.16) + 0.3 * std::exp(-t / 0.003)));
    }
    FadeTail(b);
    return b;
}

Buffer Snare(float gain, std::uint32_t seed) {
    Buffer b = Make(0.25);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(1900, 0.8);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        // The drum tone dies faster than the noise, 50 ms against 80 ms, which leaves a noisy
        // tail.
        const double tone = std::sin(2 * kPi * 190 * t) * Env(t, 0.001, 0.05);
        b[i] = float(gain *
                     (0.7 * band.Process(noise.Next()) * 2.2 * Env(t, 0.001, 0.08) + 0.5 * tone));
    }
    FadeTail(b);
    return b;
}

Buffer HiHat(float gain, bool open, std::uint32_t seed) {
    Buffer b = Make(open ? 0.3 : 0.08);
    Noise noise(seed);
    Biquad high = Biquad::HighPass(7000, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        b[i] = float(gain * high.Process(noise.Next()) * Env(t, 0.0005, open ? 0.09 : 0.018));
    }
    FadeTail(b);
    return b;
}

Buffer Clap(float gain, std::uint32_t seed) {
    Buffer b = Make(0.3);
    Noise noise(seed);
    Biquad band = Biquad::BandPass(1200, 1.2);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        double env = std::exp(-t / 0.06);
        for (double at : {0.0, 0.011, 0.022}) {
            // Three bursts 11 ms apart make the clap. The test matters: before its start a burst's
            // exponent would be positive and the level would blow up.
            if (t >= at) env += 0.8 * std::exp(-(t - at) / 0.004);
        }
        b[i] = float(gain * band.Process(noise.Next()) * 2.5 * env * 0.5);
    }
    FadeTail(b);
    return b;
}

Buffer Keys(double hz, double seconds, float gain) {
    Buffer b = Make(seconds);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate, w = 2 * kPi * hz * t;
        // A little frequency modulation gives the tine its bell.
        const double bell = std::sin(w + 1.2 * std::exp(-t / 0.15) * std::sin(w * 2));
        b[i] = float(gain * (0.8 * bell + 0.25 * std::sin(w * 2)) * Env(t, 0.004, 0.9));
    }
    FadeTail(b);
    return b;
}

Buffer Pad(double hz, double seconds, float gain) {
    Buffer b = Make(seconds);
    Biquad low = Biquad::LowPass(1400, 0.6);
    // The outer saws sit about 7 cents below and 9 cents above the note, so the three drift slowly
    // against each other.
    Saw saws[] = {Saw(hz * 0.996), Saw(hz), Saw(hz * 1.005)};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        double s = 0;
        for (Saw& saw : saws) s += saw.Next();
        // The release takes the last 0.4 s. Notes shorter than 0.75 s never reach full level
        // because the two ramps overlap.
        const double env = std::min(1.0, t / 0.35) * std::min(1.0, (seconds - t) / 0.4);
        b[i] = float(gain * low.Process(float(s / 3)) * env);
    }
    return b;
}

Buffer Bass(double hz, double seconds, float gain) {
    Buffer b = Make(seconds);
    Biquad low = Biquad::LowPass(600, 0.9);
    Saw saw(hz);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate, w = 2 * kPi * hz * t;
        // The saw fades within a few tenths of a second and leaves the plain sine to carry the
        // note.
        const double s = std::sin(w) + 0.35 * saw.Next() * std::exp(-t / 0.12);
        b[i] = float(gain * low.Process(float(s)) * Env(t, 0.003, 0.6));
    }
    FadeTail(b);
    return b;
}

Buffer Pluck(double hz, double seconds, float gain) {
    Buffer b = Make(seconds);
    Biquad low = Biquad::LowPass(3200, 0.8);
    Saw saw(hz);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate, w = 2 * kPi * hz * t;
        const double s = saw.Next() * 0.6 + 0.4 * std::sin(w);
        b[i] = float(gain * low.Process(float(s)) * Env(t, 0.002, 0.14));
    }
    FadeTail(b);
    return b;
}

Buffer Bell(double hz, double seconds, float gain) {
    Buffer b = Make(seconds);
    // Each row holds frequency ratio, level and relative decay. A 0.4 s bell decays over 0.14 s in
    // its lowest partial and 0.028 s in its highest. Nothing limits the band here, so hz should
    // stay below about 4080, where the 5.4 partial meets half the sample rate.
    const double partials[][3] = {
        {1.0, 1.0, 1.0}, {2.0, 0.5, 0.6}, {2.76, 0.3, 0.35}, {5.4, 0.15, 0.2}};
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        double s = 0;
        for (const auto& p : partials) {
            s += p[1] * std::sin(2 * kPi * hz * p[0] * t) * Env(t, 0.001, seconds * 0.35 * p[2]);
        }
        b[i] = float(gain * s * 0.6);
    }
    FadeTail(b);
    return b;
}

}  // namespace soundgen::instruments
