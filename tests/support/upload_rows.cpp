/*
 * Unpacks an upload body in memory, then splits the text at its newlines and parses each piece as
 * one JSON value.
 */
#include "support/upload_rows.h"

#include <zlib.h>

std::string UploadRows::Gunzip(const std::string& data) {
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib accept a gzip wrapper only.
    inflateInit2(&stream, 15 + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[4096];
    int code = Z_OK;
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    // Input that is cut short ends the loop with an error code, not Z_STREAM_END.
    return code == Z_STREAM_END ? out : "<not gzip>";
}

std::vector<nlohmann::json> UploadRows::Of(const std::string& gzipBody) {
    std::vector<nlohmann::json> rows;
    const std::string text = Gunzip(gzipBody);
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        rows.push_back(nlohmann::json::parse(text.substr(at, end - at)));
        at = end + 1;
    }
    return rows;
}
