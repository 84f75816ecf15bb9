/*
 * Turns a named clip from the asset folder into samples and format fields for the tests to check.
 * Problems come back as text in the result rather than as an exception, so a caller looks at the
 * error before it uses the samples. The parser walks the chunk list from byte 12 and reads numbers
 * through two little-endian helpers.
 */
#pragma once

// Reads the generated WAV clips for the sound tests: 16-bit PCM, checked chunk by chunk.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_paths.h"

namespace tools {

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    std::string error;
    double Seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

// The casts to unsigned come first because a plain char may be signed, and a byte of 0x80 or more
// would otherwise fill the upper bits with ones. Bytes 44 AC 00 00 give 0x0000AC44, which is
// 44100.
inline std::uint32_t U32(const std::vector<char>& d, size_t at) {
    return std::uint32_t(std::uint8_t(d[at])) | std::uint32_t(std::uint8_t(d[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(d[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(d[at + 3])) << 24;
}
inline std::uint16_t U16(const std::vector<char>& d, size_t at) {
    return std::uint16_t(std::uint8_t(d[at]) | std::uint8_t(d[at + 1]) << 8);
}

inline Wav ReadWav(const std::string& name) {
    Wav w;
    std::ifstream in(std::filesystem::path(DORVELA_ASSET_DIR) / "sounds" / name, std::ios::binary);
    const std::vector<char> d((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (d.size() < 44 || std::string(d.data(), 4) != "RIFF" ||
        std::string(d.data() + 8, 4) != "WAVE") {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    if (U32(d, 4) != d.size() - 8) w.error = "RIFF size does not match the file";
    bool haveData = false;
    for (size_t at = 12; at + 8 <= d.size();) {
        const std::string id(d.data() + at, 4);
        const std::uint32_t size = U32(d, at + 4);
        if (at + 8 + size > d.size()) {
            w.error = "chunk " + id + " runs past the end";
            return w;
        }
        if (id == "fmt ") {
            w.format = U16(d, at + 8);
            w.channels = U16(d, at + 10);
            w.rate = int(U32(d, at + 12));
            w.bits = U16(d, at + 22);
        } else if (id == "data") {
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i)
                w.samples[i] = std::int16_t(U16(d, at + 8 + i * 2));
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size is followed by one pad byte: size 5 moves
        // on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveData) w.error = "no data chunk";
    return w;
}

// An empty clip divides by 1 and gives 0 instead of NaN.
inline double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0;
    for (std::int16_t v : s) sum += double(v) * v;
    return std::sqrt(sum / std::max<size_t>(1, s.size())) / 32768.0;
}

}  // namespace tools
