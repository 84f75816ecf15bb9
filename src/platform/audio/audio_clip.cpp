/*
 * Reads WAV files and holds their samples for playback. ReadLayout walks the chunks and finds
 * where the samples lie, and Samples turns those bytes into 16-bit values. FromWav does both at
 * once, while Load keeps only the path and layout and leaves the reading to the first data() call.
 * A non-empty m_file marks a clip whose samples are still on disk, and samples() and data() both
 * go by it.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/log.h"

namespace platform {

namespace {

// Little-endian whatever the host's byte order: the bytes 44 AC 00 00 (hex) give 44100. Neither
// this nor the two helpers below check bounds, so callers must make sure the bytes are there.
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
    // The last field read is the bit depth at offsets 14 and 15, hence at least 16 bytes.
    if (chunk.size() < 16) throw std::runtime_error("fmt chunk is too short");
    Format f;
    uint16_t tag = ReadU16(chunk, 0);
    // WAVE_FORMAT_EXTENSIBLE carries the real format tag at the start of its sub-format GUID.
    if (tag == 0xFFFE && chunk.size() >= 26) tag = ReadU16(chunk, 24);
    f.pcm = tag == 1;
    f.channels = ReadU16(chunk, 2);
    // A rate too large for int turns negative here and is refused by ReadLayout's check for a
    // positive rate.
    f.frequency = static_cast<int>(ReadU32(chunk, 4));
    f.bits = ReadU16(chunk, 14);
    return f;
}

// Atomic because clips may be made on several threads at once; counting starts at 1.
std::atomic<uint64_t> s_nextId{1};

}  // namespace

AudioClip::AudioClip(Token, std::string name, std::vector<int16_t> samples, int channels,
                     int frequency)
    : m_name(std::move(name)),
      m_samples(std::move(samples)),
      m_channels(channels),
      m_frequency(frequency),
      m_id(s_nextId++) {}

float AudioClip::length() const {
    return m_frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(m_frequency) : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequency, std::string name) {
    // Checked first, as the channel count is the divisor in the trimming below.
    if (channels != 1 && channels != 2)
        throw std::runtime_error("a clip has 1 or 2 channels, not " + std::to_string(channels));
    if (frequency <= 0) throw std::runtime_error("sample rate must be positive");
    // Drops an incomplete last frame: 7 stereo samples become 6.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(interleaved), channels,
                                       frequency);
}

// The exception type tells the caller what to do: std::out_of_range means the head was too short
// and a longer one may work, std::runtime_error means the file itself is unusable. When head holds
// the whole file, as from FromWav, the first cannot occur. The samples themselves need not be in
// head.
AudioClip::Layout AudioClip::ReadLayout(std::span<const uint8_t> head, size_t fileSize) {
    if (head.size() < 12 || !IsTag(head, 0, "RIFF") || !IsTag(head, 8, "WAVE"))
        throw std::runtime_error("not a RIFF/WAVE file");
    Format format;
    bool haveFormat = false;
    // With a 16-byte fmt chunk at 12, its body starts at 20 and the next chunk at 36; if that is
    // the data chunk, the samples start at 44.
    for (size_t at = 12; at + 8 <= fileSize;) {
        if (at + 8 > head.size()) throw std::out_of_range("the chunks run past the head read");
        uint32_t size = ReadU32(head, at + 4);
        size_t body = at + 8;
        // The loop condition ensures body is at most fileSize, so the subtraction cannot wrap, and
        // comparing this way avoids adding an unchecked size.
        if (size > fileSize - body) throw std::runtime_error("chunk runs past the end of the file");
        if (IsTag(head, at, "fmt ")) {
            if (body + size > head.size())
                throw std::out_of_range("the fmt chunk runs past the head read");
            format = ReadFormat(head.subspan(body, size));
            haveFormat = true;
        } else if (IsTag(head, at, "data")) {
            if (!haveFormat) throw std::runtime_error("data chunk before the fmt chunk");
            if (!format.pcm || format.bits != 16)
                throw std::runtime_error("only 16-bit PCM is supported (got " +
                                         std::to_string(format.bits) + "-bit" +
                                         (format.pcm ? "" : ", compressed") + ")");
            if (format.channels != 1 && format.channels != 2)
                throw std::runtime_error("a clip has 1 or 2 channels, not " +
                                         std::to_string(format.channels));
            if (format.frequency <= 0) throw std::runtime_error("sample rate must be positive");
            return Layout{format.channels, format.frequency, body, size};
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    throw std::runtime_error(haveFormat ? "no data chunk" : "no fmt chunk");
}

// An odd last byte and an incomplete last frame are dropped: 7 bytes give 3 samples, and in stereo
// 2 remain.
std::vector<int16_t> AudioClip::Samples(std::span<const uint8_t> data, int channels) {
    std::vector<int16_t> samples(data.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(ReadU16(data, i * 2));
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    return samples;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name) {
    const Layout layout = ReadLayout(bytes, bytes.size());
    return FromSamples(Samples(bytes.subspan(layout.dataOffset, layout.dataBytes), layout.channels),
                       layout.channels, layout.frequency, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    // Only the header is read now; the samples when a source first needs them, so start-up
    // (and a headless run, which never plays a sound) skips decoding every sound of the game.
    constexpr size_t kHead = 4096;
    std::string name = file.stem().string();
    try {
        // Opened at the end so that tellg gives the file size.
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        if (!in) throw std::runtime_error("cannot open the file");
        const size_t size = static_cast<size_t>(in.tellg());
        std::vector<uint8_t> head(std::min(size, kHead));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
        Layout layout;
        try {
            layout = ReadLayout(head, size);
        } catch (const std::out_of_range&) {
            head.resize(size);  // long chunks before the samples: read the whole file
            in.seekg(0);
            in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(size));
            layout = ReadLayout(head, size);
        }
        auto clip = std::make_shared<AudioClip>(Token{}, std::move(name), std::vector<int16_t>{},
                                                layout.channels, layout.frequency);
        clip->m_file = file;
        clip->m_layout = layout;
        return clip;
    } catch (const std::exception& e) {
        Log::Error("sound '" + file.string() + "': " + e.what());
        // m_file stays empty here, so data() has nothing to read and returns no samples.
        return std::make_shared<AudioClip>(Token{}, name, std::vector<int16_t>{}, 1, 44100);
    }
}

// Before decoding, the count comes from the layout, so asking for a length does not load the
// sound: 176400 bytes of stereo are 44100 frames.
int AudioClip::samples() const {
    if (!m_file.empty())
        return static_cast<int>(m_layout.dataBytes / 2 / static_cast<size_t>(m_layout.channels));
    return m_channels > 0 ? static_cast<int>(m_samples.size()) / m_channels : 0;
}

// The first caller reads the file while others wait in call_once; later calls return the same
// vector, which then no longer changes.
const std::vector<int16_t>& AudioClip::data() const {
    std::call_once(m_decodeOnce, [this] {
        if (m_file.empty()) return;
        std::vector<uint8_t> bytes(m_layout.dataBytes);
        std::ifstream in(m_file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(m_layout.dataOffset));
        if (!in.read(reinterpret_cast<char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()))) {
            Log::Error("sound '" + m_file.string() + "': cannot read its samples");
            // A short read gives an empty clip, not a partly filled one, and samples() then
            // returns 0.
            bytes.clear();
        }
        m_samples = Samples(bytes, m_channels);
        m_layout.dataBytes = m_samples.size() * 2;
        // From here on samples() counts the decoded vector instead of the layout.
        m_file.clear();
    });
    return m_samples;
}

}  // namespace platform
