/*
 * Packs and unpacks byte strings with zlib and computes their checksum. Deflate works in one call
 * on a buffer of worst-case size, while Inflate goes chunk by chunk because the unpacked size is
 * unknown and must stay under the caller's cap.
 */
#include "platform/store/compression.h"

#include <zlib.h>

#include <algorithm>

namespace platform {

namespace {

// zlib's input pointers are not const by default, but it only reads through them.
Bytef* Bytes(std::string_view data) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
}

}  // namespace

std::string Compression::Deflate(std::string_view data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, Bytes(data),
                  static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    // compress2 has replaced the worst-case bound in size with the real length.
    out.resize(size);
    return out;
}

std::optional<std::string> Compression::Inflate(std::string_view data, size_t maxBytes) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = Bytes(data);
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int code = Z_OK;
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        code = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof chunk - stream.avail_out;
        // Tested before the append, so out never holds more than maxBytes; up to one 16384-byte
        // chunk is unpacked beyond it and dropped.
        if (out.size() + produced > maxBytes) {
            code = Z_MEM_ERROR;  // over the cap: refused, however the stream goes on
            break;
        }
        out.append(chunk, produced);
    }
    // A stream cut short stops with Z_BUF_ERROR, a damaged one with Z_DATA_ERROR.
    const bool whole = code == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

uint32_t Compression::Crc32(std::string_view data) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    while (!data.empty()) {
        // Pieces of at most 1 GiB: 2.5 GiB takes three rounds, each continuing from the previous
        // crc. Empty data skips the loop and gives 0.
        const size_t n = std::min<size_t>(data.size(), 1u << 30);
        crc = crc32(crc, Bytes(data), static_cast<uInt>(n));
        data.remove_prefix(n);
    }
    return static_cast<uint32_t>(crc);
}

}  // namespace platform
