#include "sound_effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "instruments.h"

namespace soundgen {

namespace {

namespace in = instruments;

Buffer Silence(double seconds) {
    return Buffer(size_t(seconds * kRate), 0.0f);
}

/// Effects are matched in loudness to each other; the music sits a little below them.
void Level(Buffer& b) {
    Normalise(b, -14, -1);
}

}  // namespace

Buffer SoundEffects::Backfire() const {
    Buffer b = Silence(0.4);
    Noise noise(0xBAC0F1);
    Biquad low = Biquad::LowPass(1400, 0.8);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        phase += 2 * kPi * (55 + 80 * std::exp(-t / 0.02)) / kRate;
        const double bang = low.Process(noise.Next()) * std::exp(-t / 0.035) * 2.5;
        const double thump = std::sin(phase) * std::exp(-t / 0.06);
        // Sparse crackles trailing after the bang.
        const double crackle = (noise.Next() > 0.985 ? noise.Next() : 0.0) * std::exp(-t / 0.12);
        b[i] = Saturate(float(bang + thump + 0.8 * crackle), 2.0f);
    }
    Level(b);
    return b;
}

Buffer SoundEffects::Coin() const {
    Buffer b = Silence(0.45);
    MixInto(b, in::Bell(MidiHz(83), 0.12, 0.7f), 0, 1, false);                  // B5
    MixInto(b, in::Bell(MidiHz(88), 0.4, 0.8f), long(0.07 * kRate), 1, false);  // E6
    Level(b);
    return b;
}

Buffer SoundEffects::Fuel() const {
    Buffer b = Silence(0.7);
    // Three rising glugs, then a bright shimmer as the tank fills.
    for (int i = 0; i < 3; ++i) {
        Buffer glug = Silence(0.09);
        double phase = 0;
        const double base = 320 + 120 * i;
        for (size_t k = 0; k < glug.size(); ++k) {
            const double t = k / kRate;
            phase += 2 * kPi * base * (1 + 2.5 * t / 0.09) / kRate;
            glug[k] = float(std::sin(phase) * std::sin(kPi * t / 0.09));
        }
        MixInto(b, glug, long(i * 0.085 * kRate), 0.8f, false);
    }
    for (int n : {72, 76, 79, 84}) {
        MixInto(b, in::Bell(MidiHz(n), 0.4, 0.35f), long((0.27 + (n - 72) * 0.006) * kRate), 1,
                false);
    }
    Level(b);
    return b;
}

Buffer SoundEffects::Horn(int index) const {
    // Half a second holds whole cycles of every partial: each frequency below is a multiple of
    // 2 Hz, so the loop repeats exactly.
    struct Voice {
        std::vector<double> tones;
        int harmonics;
        double formant;
    };
    const Voice voices[kHorns] = {
        {{370, 466}, 14, 1800},       // two-tone car horn, a major third apart
        {{620}, 10, 2600},            // small high beeper
        {{220, 278, 330}, 18, 1100},  // air horn chord
    };
    const Voice& v = voices[index];
    Buffer b = Silence(0.5);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        double s = 0;
        for (double hz : v.tones) {
            for (int h = 1; h <= v.harmonics; ++h) {
                if (hz * h > 9000) break;
                // Square-ish: odd harmonics strong, even ones softer.
                s += std::sin(2 * kPi * hz * h * t + 0.3 * h) / (h % 2 ? h : 2.5 * h);
            }
        }
        b[i] = float(s / v.tones.size());
    }
    Biquad body = Biquad::BandPass(v.formant, 0.9);
    Buffer bright = b;
    body.RunLooped(bright);
    for (size_t i = 0; i < b.size(); ++i) b[i] = Saturate(0.4f * b[i] + 1.4f * bright[i], 1.8f);
    // Saturating a lopsided wave leaves an offset; filter it out round the loop.
    Biquad::HighPass(20, 0.7).RunLooped(b);
    StartAtZeroCrossing(b);
    Normalise(b, -16, -1);
    return b;
}

Buffer SoundEffects::Click() const {
    Buffer b = Silence(0.06);
    Noise noise(0xC11C);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        b[i] = float(std::sin(2 * kPi * 1700 * t) * std::exp(-t / 0.008) +
                     0.3 * noise.Next() * std::exp(-t / 0.002));
    }
    Level(b);
    return b;
}

Buffer SoundEffects::Purchase() const {
    Buffer b = Silence(0.9);
    const int notes[] = {72, 76, 79, 84};  // C major, up to the octave
    for (int i = 0; i < 4; ++i) {
        MixInto(b, in::Bell(MidiHz(notes[i] + 12), i == 3 ? 0.7 : 0.25, 0.6f),
                long(i * 0.065 * kRate), 1, false);
    }
    MixInto(b, in::HiHat(0.5f, true, 0x5EED), long(0.2 * kRate), 1, false);
    Level(b);
    return b;
}

Buffer SoundEffects::NotEnoughMoney() const {
    Buffer b = Silence(0.5);
    Biquad low = Biquad::LowPass(1500, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        // Two short low buzzes of a detuned pair of square waves, each with soft 8 ms edges.
        auto pulse = [t](double from, double to) {
            return t < from || t > to ? 0.0 : std::min(1.0, std::min(t - from, to - t) / 0.008);
        };
        const double gate = pulse(0.0, 0.16) + pulse(0.24, 0.42);
        const double sq = (std::sin(2 * kPi * 110 * t) > 0 ? 1 : -1) +
                          (std::sin(2 * kPi * 116.5 * t) > 0 ? 1 : -1);
        b[i] = low.Process(float(0.5 * sq * gate));
    }
    Biquad smooth = Biquad::LowPass(900, 0.7);
    smooth.Run(b);
    Level(b);
    return b;
}

Buffer SoundEffects::LowFuel() const {
    Buffer b = Silence(0.42);
    // A dashboard chime: two soft square-ish beeps, the second a fourth lower.
    const double beeps[][2] = {{0.0, 988.0}, {0.2, 740.0}};
    for (const auto& beep : beeps) {
        for (size_t i = 0; i < size_t(0.16 * kRate); ++i) {
            const double t = i / kRate;
            const double edge = std::min(1.0, std::min(t, 0.16 - t) / 0.01);
            const double tone =
                std::sin(2 * kPi * beep[1] * t) + 0.3 * std::sin(6 * kPi * beep[1] * t);
            b[size_t(beep[0] * kRate) + i] += float(tone * edge * std::exp(-t / 0.12));
        }
    }
    Level(b);
    return b;
}

Buffer SoundEffects::Trick() const {
    Buffer b = Silence(0.6);
    const int notes[] = {79, 83, 86, 91};  // G major, quick and bright
    for (int i = 0; i < 4; ++i)
        MixInto(b, in::Bell(MidiHz(notes[i]), i == 3 ? 0.45 : 0.15, 0.6f), long(i * 0.045 * kRate),
                1, false);
    Level(b);
    return b;
}

Buffer SoundEffects::HardLanding() const {
    Buffer b = Silence(0.5);
    Noise noise(0x1A9D);
    Biquad low = Biquad::LowPass(900, 0.8);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = i / kRate;
        // A falling low thump for the tyres and springs, crunchy noise for the body.
        phase += 2 * kPi * (48 + 70 * std::exp(-t / 0.03)) / kRate;
        const double thump = std::sin(phase) * std::exp(-t / 0.09);
        const double crunch = low.Process(noise.Next()) * std::exp(-t / 0.05) * 1.6;
        const double rattle =
            (noise.Next() > 0.97 ? noise.Next() : 0.0) * std::exp(-t / 0.15) * 0.5;
        b[i] = Saturate(float(thump + crunch + rattle), 1.8f);
    }
    Level(b);
    return b;
}

}  // namespace soundgen
