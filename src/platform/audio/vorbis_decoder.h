#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// Ogg Vorbis in memory, read through stb_vorbis: its shape without decoding, then its samples.
class VorbisDecoder {
  public:
    struct Shape {
        int channels = 0;
        int frequency = 0;
        size_t frames = 0;  // sample frames, one sample per channel each
    };

    /// Channels, rate and length from the headers and the last page; throws std::runtime_error
    /// for a stream that is not Ogg Vorbis, or one this game cannot play (more than 2 channels).
    static Shape Probe(std::span<const uint8_t> bytes);
    /// The whole stream as interleaved 16-bit samples; throws as Probe does. A stream cut short
    /// gives the samples up to the cut.
    static std::vector<int16_t> Decode(std::span<const uint8_t> bytes);
};

}  // namespace platform
