/*
 * Builds sound clips from raw samples, WAV bytes, Ogg Vorbis bytes or a file on disk. The
 * in-memory routes decode at once and meet in FromSamples, which checks the shape. Load instead
 * works out only a Layout and remembers the path; the first data() call reads and decodes the
 * samples, then clears the path. A non-empty m_file therefore means the samples are still to be
 * read, and samples() chooses its source by it. The in-memory routes throw on bad input, while
 * Load and data() log the error and leave an empty clip.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/audio/vorbis_decoder.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// Little-endian. Each byte is widened before its shift, so a high top byte does not land in the
// sign bit of an int. Bytes 44 AC 00 00 give 44100.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

// Compares four bytes without a bounds check; the caller makes sure they lie within the span.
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
    // The bit depth at offsets 14 and 15 is the last of the plain fields, hence 16 bytes.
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

// Atomic, so clips made on different threads at once still get different ids.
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
    if (channels != 1 && channels != 2)
        throw std::runtime_error("a clip has 1 or 2 channels, not " + std::to_string(channels));
    if (frequency <= 0) throw std::runtime_error("sample rate must be positive");
    // Drops a trailing partial frame: 7 stereo samples become 6. The channel check above also
    // keeps the modulo from dividing by zero.
    interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
    return std::make_shared<AudioClip>(Token{}, std::move(name), std::move(interleaved), channels,
                                       frequency);
}

// Walks the chunks from offset 12, just past the RIFF header, until it meets the data chunk. The
// two exception types differ in meaning: std::out_of_range says that head was too short and more
// bytes may help, std::runtime_error that the file itself is unusable. When head is the whole
// file, as in FromWav, the first cannot arise.
AudioClip::Layout AudioClip::ReadLayout(std::span<const uint8_t> head, size_t fileSize) {
    if (head.size() < 12 || !IsTag(head, 0, "RIFF") || !IsTag(head, 8, "WAVE"))
        throw std::runtime_error("not a RIFF/WAVE file");
    Format format;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= fileSize;) {
        if (at + 8 > head.size()) throw std::out_of_range("the chunks run past the head read");
        uint32_t size = ReadU32(head, at + 4);
        size_t body = at + 8;
        // body is at most fileSize here, so the subtraction cannot wrap, whereas body + size could
        // where size_t has 32 bits.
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
            // The samples themselves may lie beyond head, since only their place is returned. A
            // stereo chunk of 10 bytes counts 10 / 2 / 2 = 2 frames.
            return Layout{format.channels,
                          format.frequency,
                          body,
                          size,
                          size / 2 / static_cast<size_t>(format.channels),
                          false};
        }
        at = body + size + (size & 1u);  // chunks are padded to an even length
    }
    throw std::runtime_error(haveFormat ? "no data chunk" : "no fmt chunk");
}

// Bytes FE FF read as 0xFFFE and become -2. An odd last byte and an incomplete last frame are
// dropped, which matches the frame count ReadLayout works out from the chunk size.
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

std::shared_ptr<AudioClip> AudioClip::FromOgg(std::span<const uint8_t> bytes, std::string name) {
    const VorbisDecoder::Shape shape = VorbisDecoder::Probe(bytes);
    return FromSamples(VorbisDecoder::Decode(bytes), shape.channels, shape.frequency,
                       std::move(name));
}

namespace {

// A short read throws instead of returning part of the bytes. A stream that failed to open fails
// here too, which is how data() notices a file that has gone since Load.
std::vector<uint8_t> ReadBytes(std::ifstream& in, size_t from, size_t count) {
    std::vector<uint8_t> bytes(count);
    in.seekg(static_cast<std::streamoff>(from));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count)))
        throw std::runtime_error("cannot read the file");
    return bytes;
}

}  // namespace

AudioClip::Layout AudioClip::ReadFileLayout(const std::filesystem::path& file) {
    constexpr size_t kHead = 4096;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("cannot open the file");
    // The stream was opened at its end, so its position is the file size.
    const auto size = static_cast<size_t>(in.tellg());
    if (file.extension() == ".ogg") {
        // Its length sits in the last page, so the whole (small, compressed) file is read.
        const VorbisDecoder::Shape shape = VorbisDecoder::Probe(ReadBytes(in, 0, size));
        return Layout{shape.channels, shape.frequency, 0, size, shape.frames, true};
    }
    std::vector<uint8_t> head = ReadBytes(in, 0, std::min(size, kHead));
    try {
        return ReadLayout(head, size);
    } catch (const std::out_of_range&) {
        return ReadLayout(ReadBytes(in, 0, size), size);  // long chunks before the samples
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    // Only the shape is read now; the samples when a source first needs them, so start-up
    // (and a headless run, which never plays a sound) skips decoding every sound of the game.
    std::string name = file.stem().string();
    try {
        const Layout layout = ReadFileLayout(file);
        auto clip = std::make_shared<AudioClip>(Token{}, std::move(name), std::vector<int16_t>{},
                                                layout.channels, layout.frequency);
        clip->m_file = file;
        clip->m_layout = layout;
        return clip;
    } catch (const std::exception& e) {
        Log::Error("sound '" + file.string() + "': " + e.what());
        // One channel and a positive rate keep the empty clip's shape valid, and its length() is
        // 0.
        return std::make_shared<AudioClip>(Token{}, name, std::vector<int16_t>{}, 1, 44100);
    }
}

int AudioClip::samples() const {
    if (!m_file.empty()) return static_cast<int>(m_layout.frames);
    return m_channels > 0 ? static_cast<int>(m_samples.size()) / m_channels : 0;
}

// Threads that arrive during the first call wait until it has finished. Errors are caught inside
// the lambda, so a failed read counts as done and is not tried again.
const std::vector<int16_t>& AudioClip::data() const {
    std::call_once(m_decodeOnce, [this] {
        if (m_file.empty()) return;
        try {
            std::ifstream in(m_file, std::ios::binary);
            std::vector<uint8_t> bytes = ReadBytes(in, m_layout.dataOffset, m_layout.dataBytes);
            m_samples = m_layout.vorbis ? VorbisDecoder::Decode(bytes) : Samples(bytes, m_channels);
        } catch (const std::exception& e) {
            Log::Error("sound '" + m_file.string() + "': cannot read its samples (" + e.what() +
                       ")");
            m_samples.clear();
        }
        m_layout.frames = m_samples.size() / static_cast<size_t>(m_channels);
        // From here samples() counts m_samples, so after a failed read the clip reports 0 frames
        // whatever its header promised.
        m_file.clear();
    });
    return m_samples;
}

}  // namespace platform
