#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// gzip for upload bodies. A build without zlib (the browser's) gives a .cpp whose Compress
/// returns nothing, and the body then goes out as it is.
class GzipEncoding {
  public:
    /// The gzip form of `data`, or nothing when this build cannot compress.
    static std::optional<std::string> Compress(std::string_view data);
};

}  // namespace platform
