/*
 * Turns float samples into a complete WAV file: a 44-byte header whose sizes are computed up front
 * from the sample count, then the samples in order.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {
// Shifts emit the low byte first, as RIFF requires, whatever the host's byte order.
void Put32(std::ofstream& out, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                       char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}
}  // namespace

void WavWriter::Write(const std::filesystem::path& file, const std::vector<float>& samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field: 4 + 24 + 8. 100 samples give 200 + 36 = 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within int16; -1 becomes -32767, stored as bytes 01 80.
        Put16(out, std::uint16_t(std::int16_t(std::lround(clipped * 32767.0f))));
    }
    // A failed open also lands here, since stream errors persist.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace soundgen
