/*
 * Builds test sounds in memory: one function makes the samples and the other wraps samples in a
 * WAV file. The header fields sit at fixed offsets, and tests patch or cut the bytes there, so a
 * change of layout breaks them.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/// A 440 Hz sine at half scale, `seconds` long.
inline std::vector<int16_t> Tone(float seconds, int rate) {
    // The count is truncated to whole samples; 0.25 s at 16000 Hz gives 4000.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            16000.0 * std::sin(2.0 * 3.14159265 * 440.0 * static_cast<double>(i) / rate));
    return samples;
}

/// A RIFF/WAVE file of 16-bit PCM; `extraChunk` puts an odd-sized chunk before the data.
inline std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int channels, int rate,
                                     bool extraChunk = false) {
    std::vector<uint8_t> out;
    out.reserve(64 + samples.size() * 2);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // Holds the place of the RIFF size, which is known only once everything is written.
    u32(0);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    if (extraChunk) {
        tag("LIST");
        // The size says 3 although four bytes follow: RIFF pads odd chunks to an even length
        // without counting the pad.
        u32(3);
        for (uint8_t b : {'a', 'b', 'c', '\0'}) out.push_back(b);  // odd size, padded
    }
    tag("data");
    u32(static_cast<uint32_t>(samples.size() * 2));
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    // The size leaves out the tag and itself; a file of 68 bytes stores 60.
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(&out[4], &riff, 4);
    return out;
}
