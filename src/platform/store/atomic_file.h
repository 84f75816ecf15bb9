#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Whole files that are either the old bytes or the new ones, never a mix: a write goes to a
/// temporary file beside the target, is flushed to disk, then renamed over it (and the folder
/// flushed, so the rename itself survives a power cut). On the browser the data dir's copy in
/// IndexedDB is brought up to date as after a store write.
class AtomicFile {
  public:
    /// Replaces `file` with `bytes`, making its folder if needed; false (and the old file left
    /// as it was) when it cannot be written.
    static bool Write(const std::filesystem::path& file, std::string_view bytes);
    /// The bytes of `file`; nothing when it is missing, unreadable or longer than `maxBytes`.
    static std::optional<std::string> Read(const std::filesystem::path& file, size_t maxBytes);
    /// Removes `file` if it is there; false when it stays.
    static bool Remove(const std::filesystem::path& file);
};

}  // namespace platform
