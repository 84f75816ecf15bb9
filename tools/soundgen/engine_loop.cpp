#include "engine_loop.h"

#include <cmath>

namespace soundgen {

Buffer EngineLoop::Render() const {
    const int firings = kCycles * kCylinders;
    const size_t length = size_t(firings) * kFiringPeriod;
    Buffer pulses(length, 0.0f);
    Noise noise(0xE1619E);
    // Each cylinder is a little different, which gives the engine its lumpy half-order rumble.
    const float strength[kCylinders] = {1.0f, 0.86f, 0.95f, 0.8f};
    for (int k = 0; k < firings; ++k) {
        const long start = long(k) * kFiringPeriod + long(noise.Next() * 6);
        Buffer pulse(kFiringPeriod * 2, 0.0f);
        for (size_t i = 0; i < pulse.size(); ++i) {
            const double t = i / kRate;
            // The exhaust pressure pulse: a sharp rise, a quick fall, some combustion roar.
            const double shape = (1 - std::exp(-t / 0.0004)) * std::exp(-t / 0.0035);
            pulse[i] = float(shape * (1.0 + 0.35 * noise.Next()));
        }
        MixInto(pulses, pulse, start, strength[k % kCylinders], true);
    }
    // Exhaust pipe and intake resonances, then a roll-off of the hiss.
    Buffer body = pulses, bark = pulses;
    Biquad pipe = Biquad::BandPass(260, 1.6);
    Biquad intake = Biquad::BandPass(720, 2.5);
    pipe.RunLooped(body);
    intake.RunLooped(bark);
    Buffer mix(length, 0.0f);
    const double firingHz = kRate / kFiringPeriod;
    for (size_t i = 0; i < length; ++i) {
        const double t = i / kRate;
        // The firing fundamental and its first harmonics carry the growl at low pitch.
        const double tone = 0.5 * std::sin(2 * kPi * firingHz * t) +
                            0.25 * std::sin(2 * kPi * firingHz * 2 * t + 0.7) +
                            0.12 * std::sin(2 * kPi * firingHz * 0.5 * t + 1.9);
        mix[i] = float(1.6 * body[i] + 0.7 * bark[i] + 0.08 * tone);
    }
    Biquad hiss = Biquad::LowPass(2600, 0.7);
    hiss.RunLooped(mix);
    // The pulses push one way only: take the offset out before the gentle saturation.
    Biquad offset = Biquad::HighPass(30, 0.7);
    offset.RunLooped(mix);
    Normalise(mix, -12, -1);
    for (float& s : mix) s = Saturate(s * 1.4f, 1.2f);
    Biquad::HighPass(20, 0.7).RunLooped(mix);
    StartAtZeroCrossing(mix);
    Normalise(mix, -15, -1);
    return mix;
}

}  // namespace soundgen
