/*
 * Tells file damage from other SQLite errors and renames a damaged database together with its side
 * files.
 */
#include "platform/store/damaged_file.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <system_error>

namespace platform {

bool DamagedFile::IsDamage(sqlite3* db) {
    // The low byte is the primary code: the extended SQLITE_CORRUPT_INDEX, 779, becomes 11,
    // SQLITE_CORRUPT.
    const int code = sqlite3_errcode(db) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool DamagedFile::MoveAside(const std::filesystem::path& file) {
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    const std::string suffix = ".corrupt-" + std::to_string(now);
    std::error_code ec;
    bool moved = true;
    // The side files go too, since SQLite would otherwise pair an old journal with the new
    // database. One failed rename makes the result false, but the others are still tried.
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) {
        const std::filesystem::path from = file.string() + extra;
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, file.string() + suffix + extra, ec);
        moved = moved && !ec;
    }
    return moved;
}

}  // namespace platform
