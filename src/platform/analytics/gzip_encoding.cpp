/*
 * Compresses a whole buffer to gzip in one zlib call, giving nothing on failure so that the caller
 * can send the plain bytes instead.
 */
#include "platform/analytics/gzip_encoding.h"

#include <zlib.h>

namespace platform {

std::optional<std::string> GzipEncoding::Compress(std::string_view data) {
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer rather than a bare zlib stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return std::nullopt;
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH has room to
    // complete.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int code = deflate(&stream, Z_FINISH);
    // Cuts the unused part of that worst-case buffer.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (code != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace platform
