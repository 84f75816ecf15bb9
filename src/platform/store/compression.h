#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// zlib's deflate and CRC-32 for bytes the game stores or hands over (a ghost in its file or in
/// a link). Inflating outside input is bounded, so a small hostile stream cannot expand into
/// memory without limit.
class Compression {
  public:
    /// The zlib stream (header, deflate data, Adler-32) of `data` at the best compression.
    static std::string Deflate(std::string_view data);
    /// `data` inflated, or nothing when it is not one whole zlib stream, has bytes after its end
    /// or would inflate to more than `maxBytes`.
    static std::optional<std::string> Inflate(std::string_view data, size_t maxBytes);
    /// The CRC-32 of `data` (the one zlib, PNG and gzip use).
    static uint32_t Crc32(std::string_view data);
};

}  // namespace platform
