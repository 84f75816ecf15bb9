#pragma once

#include <filesystem>

struct sqlite3;

namespace platform {

/// What a SQLite file that turned out damaged needs: it is moved aside (FILE.corrupt-<unix time>,
/// its journal files with it) so a fresh one can start in its place, and the damaged copy stays
/// for whoever wants to look at it.
class DamagedFile {
  public:
    /// True when the last error on `db` says the file itself is damaged, not merely that it
    /// cannot be written (read-only, no room) or is busy.
    static bool IsDamage(sqlite3* db);
    /// False when a file could not be moved.
    static bool MoveAside(const std::filesystem::path& file);
};

}  // namespace platform
