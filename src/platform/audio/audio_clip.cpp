#include "platform/audio/audio_clip.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/log.h"

namespace platform {

namespace {

uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool IsTag(std::span<const uint8_t> b, size_t at, const char* tag) {
    return std::memcmp(&b[at], tag, 4) == 0;
}

struct Format {
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    bool pcm = false;
};

Format ReadFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16) throw std::runtime_error("fmt chunk is too short");
    Format f;
    uint16_t tag = ReadU16(chunk, 0);
    // WAVE_FORMAT_EXTENSIBLE carries the real format tag at the start of its sub-format GUID.
    if (tag == 0xFFFE && chunk.size() >= 26) tag = ReadU16(chunk, 24);
    f.pcm = tag == 1;
    f.channels = ReadU16(chunk, 2);
    f.frequency = static_cast<int>(ReadU32(chunk, 4));
    f.bits = ReadU16(chunk, 14);
    return f;
}

std::atomic<uint64_t> s_nextId{1};

}  // namespace

AudioClip::AudioClip(Token, std::string name, std::vector<int16_t> samples, int channels,
                     int frequency)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels),
      m_frequency(frequency),
      m_id(s_nextId++) {}

int AudioClip::samples() const {
    return m_channels > 0 ? static_cast<int>(m_samples.size()) / m_channels : 0;
}

float AudioClip::length() const {
    return m_frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(m_frequency) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequency, std::string name) {
    if (channels != 1 && channels != 2)
        throw std::runtime_error("a clip has 1 or 2 channels, not " + std::to_string(channels));
    if (frequency <= 0) throw std::runtime_error("sample rate must be positive");
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(interleaved), channels,
                                       frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE"))
        throw std::runtime_error("not a RIFF/WAVE file");
    Format format;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        if (size > bytes.size() - body)
            throw std::runtime_error("chunk runs past the end of the file");
        std::span<const uint8_t> chunk = bytes.subspan(body, size);
        if (IsTag(bytes, at, "fmt ")) {
            format = ReadFormat(chunk);
            haveFormat = true;
        } else if (IsTag(bytes, at, "data")) {
            if (!haveFormat) throw std::runtime_error("data chunk before the fmt chunk");
            if (!format.pcm || format.bits != 16)
                throw std::runtime_error("only 16-bit PCM is supported (got " +
                                         std::to_string(format.bits) + "-bit" +
                                         (format.pcm ? "" : ", compressed") + ")");
            std::vector<int16_t> samples(size / 2);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<int16_t>(ReadU16(chunk, i * 2));
            return FromSamples(std::move(samples), format.channels, format.frequency,
                               std::move(name));
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    throw std::runtime_error(haveFormat ? "no data chunk" : "no fmt chunk");
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::string name = file.stem().string();
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open the file");
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
        return FromWav(bytes, name);
    } catch (const std::exception& e) {
        Log::Error("sound '" + file.string() + "': " + e.what());
        return std::make_shared<AudioClip>(Token{}, name, std::vector<int16_t>{}, 1, 44100);
    }
}

}  // namespace platform
