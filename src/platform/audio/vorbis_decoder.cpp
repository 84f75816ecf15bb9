/*
 * Turns Ogg Vorbis bytes in memory into either a clip's shape or its 16-bit samples. Both entry
 * points go through Open, which rejects unusable input by throwing, so the code after it can rely
 * on one or two channels. Each call opens and closes its own stream, and nothing is kept between
 * calls.
 */
#include "platform/audio/vorbis_decoder.h"

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

struct Close {
    void operator()(stb_vorbis* stream) const { stb_vorbis_close(stream); }
};
using Stream = std::unique_ptr<stb_vorbis, Close>;

// The stream reads from the caller's bytes without copying them, so they must outlive it.
Stream Open(std::span<const uint8_t> bytes) {
    // stb_vorbis takes the length as an int; a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw std::runtime_error("Ogg Vorbis stream too large");
    int error = 0;
    Stream stream(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr));
    if (!stream)
        throw std::runtime_error("not an Ogg Vorbis stream (error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (info.channels != 1 && info.channels != 2)
        throw std::runtime_error("a clip has 1 or 2 channels, not " +
                                 std::to_string(info.channels));
    return stream;
}

}  // namespace

VorbisDecoder::Shape VorbisDecoder::Probe(std::span<const uint8_t> bytes) {
    Stream stream = Open(bytes);
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    return Shape{info.channels, static_cast<int>(info.sample_rate),
                 stb_vorbis_stream_length_in_samples(stream.get())};
}

std::vector<int16_t> VorbisDecoder::Decode(std::span<const uint8_t> bytes) {
    Stream stream = Open(bytes);
    const auto channels = static_cast<size_t>(stb_vorbis_get_info(stream.get()).channels);
    std::vector<int16_t> samples;
    // The length from the last page sizes the buffer; the stream itself says where it ends.
    samples.reserve(static_cast<size_t>(stb_vorbis_stream_length_in_samples(stream.get())) *
                    channels);
    constexpr size_t kChunk = 4096;  // sample frames per call
    std::vector<int16_t> chunk(kChunk * channels);
    for (;;) {
        // The size passed counts shorts, not frames: stereo gives 8192, room for 4096 frames. The
        // result counts frames per channel, so 100 stereo frames append 200 samples.
        const int frames = stb_vorbis_get_samples_short_interleaved(
            stream.get(), static_cast<int>(channels), chunk.data(), static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        samples.insert(
            samples.end(), chunk.begin(),
            chunk.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(frames) * channels));
    }
    return samples;
}

}  // namespace platform
