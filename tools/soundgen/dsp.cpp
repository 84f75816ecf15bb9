/*
 * Filters, mixes and levels sample buffers. A filter comes from one of three factories and then
 * carries its last two inputs and outputs from call to call, so one Biquad should follow one
 * signal. The loop functions treat the buffer as a ring whose end meets its start.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// Dividing by a0 here saves Process a division per sample and lets it leave a0 out.
Biquad::Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
    : m_b0(b0 / a0), m_b1(b1 / a0), m_b2(b2 / a0), m_a1(a1 / a0), m_a2(a2 / a0) {}

Biquad Biquad::LowPass(double hz, double q) {
    const double w = 2 * kPi * hz / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    return {(1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a};
}

Biquad Biquad::HighPass(double hz, double q) {
    const double w = 2 * kPi * hz / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a};
}

Biquad Biquad::BandPass(double hz, double q) {
    const double w = 2 * kPi * hz / kRate, c = std::cos(w), a = std::sin(w) / (2 * q);
    return {a, 0, -a, 1 + a, -2 * c, 1 - a};
}

float Biquad::Process(float x) {
    const double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return float(y);
}

void Biquad::Run(Buffer& b) {
    for (float& s : b) s = Process(s);
}

void Biquad::RunLooped(Buffer& b) {
    // Samples are copied and results dropped, so this pass changes only the filter state and
    // leaves the loop intact for Run.
    for (float s : b) Process(s);
    Run(b);
}

double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void MixInto(Buffer& target, const Buffer& clip, long offset, float gain, bool wrap) {
    const long n = long(target.size());
    for (size_t i = 0; i < clip.size(); ++i) {
        long at = offset + long(i);
        // C++ keeps the sign of a remainder: with n = 100, -3 stays -3, and adding n makes it 97.
        if (wrap)
            at = ((at % n) + n) % n;
        else if (at < 0 || at >= n)
            continue;
        target[size_t(at)] += clip[i] * gain;
    }
}

void LoopedEcho(Buffer& b, long delay, float feedback, float mix) {
    const long n = long(b.size());
    Buffer wet(b.size(), 0.0f);
    // Three rounds reach the steady state of the loop to well below hearing.
    for (int pass = 0; pass < 3; ++pass) {
        for (long i = 0; i < n; ++i) {
            const long from = ((i - delay) % n + n) % n;
            wet[size_t(i)] = b[size_t(from)] + feedback * wet[size_t(from)];
        }
    }
    // The echo is added only now because every round above reads the dry loop again.
    for (long i = 0; i < n; ++i) b[size_t(i)] += mix * wet[size_t(i)];
}

void Normalise(Buffer& b, double rmsDb, double peakDb) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::abs(s));
    // A silent or empty buffer would otherwise lead to a division by zero below.
    if (peak <= 0) return;
    // Loudness over the audible part only, so a short effect is not judged by its silence.
    const float gate = peak * 0.01f;
    double sum = 0;
    long count = 0;
    for (float s : b) {
        if (std::abs(s) > gate) {
            sum += double(s) * s;
            ++count;
        }
    }
    const double rms = std::sqrt(sum / std::max(1L, count));
    double gain = std::pow(10.0, rmsDb / 20) / rms;
    // The smaller gain wins, so a spiky sound ends up quieter than rmsDb asks.
    gain = std::min(gain, std::pow(10.0, peakDb / 20) / peak);
    for (float& s : b) s = float(s * gain);
}

void StartAtZeroCrossing(Buffer& b) {
    const size_t n = b.size();
    for (size_t i = 0; i < n; ++i) {
        // Index 0 is compared with the last sample, so a loop already cut at a crossing rotates by
        // nothing.
        if (b[(i + n - 1) % n] < 0 && b[i] >= 0) {
            std::rotate(b.begin(), b.begin() + long(i), b.end());
            return;
        }
    }
}

// Dividing by tanh(drive) maps 1 to 1. Larger inputs can still pass 1, up to about 1.2 at drive
// 1.2, and drive must not be zero.
float Saturate(float x, float drive) {
    return std::tanh(x * drive) / std::tanh(drive);
}

}  // namespace soundgen
