/*
 * Keeps int and float values by key in one SQLite table, reached through three prepared
 * statements. Open tries the file, then a fresh one if the old was damaged and could be moved, and
 * at last a copy in memory, so the caller gets a store either way. Reads step the select statement
 * directly. Changes go through Commit, which journals them and, when a persistent store refuses
 * one, moves everything into memory and repeats the change there. The Settings functions at the
 * end forward to the current engine's store.
 */
#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/damaged_file.h"
#include "platform/store/durable_sync.h"

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK(type IN ('int','float')), "
    "value NOT NULL)";

// On failure error gets SQLite's message, which is copied before its buffer is freed; on success
// error keeps what it held.
bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool TypeIs(sqlite3_stmt* stmt, std::string_view type) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    return text && std::string_view(reinterpret_cast<const char*>(text)) == type;
}

bool QuickCheckPasses(sqlite3* db, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    bool ok = sqlite3_step(stmt) == SQLITE_ROW && TypeIs(stmt, "ok");
    // OpenVerified compares against this exact text, so change both together. Problems found by
    // the check arrive as ordinary rows, not as a SQLite error, and the error code alone would not
    // show them.
    if (!ok) error = "integrity check failed";
    sqlite3_finalize(stmt);
    return ok;
}

// A copy of `source` in memory (empty when it cannot be read), with the table in place.
sqlite3* CopyIntoMemory(sqlite3* source) {
    sqlite3* memory = nullptr;
    sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (source) {
        if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", source, "main")) {
            // -1 copies all pages in one step.
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
    }
    std::string error;
    Exec(memory, kSchema, error);
    return memory;
}

// What a store file that cannot be written still holds, read without touching it.
sqlite3* ReadIntoMemory(const std::filesystem::path& file) {
    sqlite3* disk = nullptr;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) &&
        sqlite3_open_v2(file.string().c_str(), &disk, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        // With disk back at null, the copy below starts empty.
        sqlite3_close(disk);
        disk = nullptr;
    }
    sqlite3* memory = CopyIntoMemory(disk);
    sqlite3_close(disk);
    return memory;
}

// Nine significant digits are enough to get the same 32-bit float back from the text: 0.1f becomes
// 0.100000001. Only the journal entry uses this text; the table gets the number itself.
std::string FloatText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The key is parameter 1 in all three statements. SQLITE_TRANSIENT makes SQLite copy it, so the
// view need not outlive the call, and the explicit length means it need not end in a zero.
void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Returns an open, checked database with its table, which the caller then owns, or null with the
// reason in error. The damaged flag is set only for failures that moving the file aside can cure,
// not for a read-only or busy file.
sqlite3* SettingsStore::OpenVerified(const std::filesystem::path& file, std::string& error,
                                     bool& damaged) {
    damaged = false;
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at the
    // same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        damaged = db && DamagedFile::IsDamage(db);
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2 seconds for another connection's lock before an operation fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // SQLite quietly opens a file it may not write read-only; every write would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
    } else if (Exec(db, "PRAGMA journal_mode=WAL", error) &&
               Exec(db, "PRAGMA synchronous=NORMAL", error)) {
        if (QuickCheckPasses(db, error) && Exec(db, kSchema, error)) return db;
        // The error code belongs to the connection, so it is read before the close below.
        damaged = DamagedFile::IsDamage(db) || error == "integrity check failed";
    } else {
        damaged = DamagedFile::IsDamage(db);
    }
    sqlite3_close(db);
    return nullptr;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // A failure here is not reported by itself: without the folder the open below fails, and that
    // error is logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    bool damaged = false;
    if (sqlite3* db = OpenVerified(file, error, damaged))
        return std::unique_ptr<SettingsStore>(new SettingsStore(db, file));

    // Only a damaged file is moved aside; one that merely cannot be written (read-only, no room,
    // no permission) keeps the player's progress where it is.
    if (damaged && DamagedFile::MoveAside(file)) {
        Log::Warning("settings store " + file.string() + " was unreadable (" + error +
                     "); moved it aside and started a fresh one");
        // The path is free now, so SQLite creates a new file. This attempt sets damaged anew, and
        // that value decides whether the fallback below reads the file. If the move had failed,
        // damaged would still be true and the store would start empty.
        if (sqlite3* db = OpenVerified(file, error, damaged))
            return std::unique_ptr<SettingsStore>(new SettingsStore(db, file));
    }
    Log::Error("settings store " + file.string() + " cannot be opened for writing (" + error +
               "); progress is kept in memory for this session only");
    // A damaged copy is not worth reading; an intact one still shows the player's progress.
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(damaged ? CopyIntoMemory(nullptr) : ReadIntoMemory(file), {}));
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(CopyIntoMemory(nullptr), {}));
}

// A sound database gives the single row "ok"; otherwise the rows are joined, so "a" and "b" become
// "a; b". If the check cannot even be prepared, SQLite's error message is the report.
std::string SettingsStore::IntegrityCheck() const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(m_db);
    std::string report;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* line = sqlite3_column_text(stmt, 0);
        if (!report.empty()) report += "; ";
        report += line ? reinterpret_cast<const char*>(line) : "";
    }
    sqlite3_finalize(stmt);
    return report.empty() ? std::string("no answer") : report;
}

// Takes ownership of db, in which the prefs table must already exist, or the statements cannot be
// prepared. Stores in memory are given an empty path.
SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path file)
    : m_db(db), m_file(std::move(file)) {
    Prepare();
}

SettingsStore::~SettingsStore() {
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    Finalize();
    sqlite3_close(m_db);
}

void SettingsStore::Finalize() {
    sqlite3_finalize(m_get);
    sqlite3_finalize(m_set);
    sqlite3_finalize(m_delete);
    m_get = m_set = m_delete = nullptr;
}

// The select's column order matters: TypeIs reads the type from column 0 and the getters the value
// from column 1. The insert replaces the type along with the value, so a key can change from int
// to float.
void SettingsStore::Prepare() {
    sqlite3_prepare_v2(m_db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &m_get, nullptr);
    sqlite3_prepare_v2(
        m_db,
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
        -1, &m_set, nullptr);
    sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr);
}

// No conversion between types: a key last written by SetFloat gives defaultValue here. The reset
// ends the read and readies the statement for the next key.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    BindKey(m_get, key);
    if (sqlite3_step(m_get) == SQLITE_ROW && TypeIs(m_get, "int"))
        result = ClampedInt(key, sqlite3_column_int64(m_get, 1));
    sqlite3_reset(m_get);
    return result;
}

int SettingsStore::ClampedInt(std::string_view key, long long stored) const {
    // Read whole: a number past 32 bits (an edited file, another build) must not wrap into a
    // small or negative one. It is held to the nearest end of the range, said once.
    if (stored >= INT_MIN && stored <= INT_MAX) return static_cast<int>(stored);
    // The insertion succeeds only for a key not yet in m_clamped, so each key is warned about
    // once. A stored 3000000000 is returned as 2147483647.
    if (m_clamped.emplace(key).second)
        Log::Warning("settings store: \"" + std::string(key) + "\" holds " +
                     std::to_string(stored) + ", past what the game counts; read as " +
                     (stored > 0 ? "the largest" : "the smallest") + " whole number");
    return stored > 0 ? INT_MAX : INT_MIN;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    BindKey(m_get, key);
    if (sqlite3_step(m_get) == SQLITE_ROW && TypeIs(m_get, "float"))
        result = static_cast<float>(sqlite3_column_double(m_get, 1));
    sqlite3_reset(m_get);
    return result;
}

// True for either type, so a key can exist while the getter of the other type still returns its
// default.
bool SettingsStore::HasKey(std::string_view key) const {
    BindKey(m_get, key);
    bool found = sqlite3_step(m_get) == SQLITE_ROW;
    sqlite3_reset(m_get);
    return found;
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return Write(key, "int", value, 0.0);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    return Write(key, "float", 0, value);
}

bool SettingsStore::Write(std::string_view key, const char* type, int intValue, double floatValue) {
    // This text is for the journal; the statement below binds the number itself.
    const std::string value = type[0] == 'i' ? std::to_string(intValue) : FloatText(floatValue);
    // The step may run twice. It reads m_set at each call, not a saved copy, so after
    // MoveIntoMemory the repeat uses the statement of the new database.
    return Commit(key, type, value, [&] {
        BindKey(m_set, key);
        sqlite3_bind_text(m_set, 2, type, -1, SQLITE_STATIC);
        if (type[0] == 'i')
            sqlite3_bind_int(m_set, 3, intValue);
        else
            sqlite3_bind_double(m_set, 3, floatValue);
        bool ok = sqlite3_step(m_set) == SQLITE_DONE;
        sqlite3_reset(m_set);
        return ok;
    });
}

// Deleting a key that is not there also succeeds. "none" and "-" fill the journal's type and
// value, which a deletion does not have.
bool SettingsStore::DeleteKey(std::string_view key) {
    return Commit(key, "none", "-", [&] {
        BindKey(m_delete, key);
        bool ok = sqlite3_step(m_delete) == SQLITE_DONE;
        sqlite3_reset(m_delete);
        return ok;
    });
}

bool SettingsStore::Commit(std::string_view key, std::string_view type, std::string_view value,
                           const std::function<bool()>& step) {
    // Decided once, before the step, so Begin and Commit agree. A step that fails leaves its Begin
    // without a Commit.
    const bool journaled = IsPersistent() && m_journal.IsActive();
    if (journaled) m_journal.Begin(key, type, value);
    bool ok = step();
    if (ok && journaled) m_journal.Commit(key, type, value);
    if (ok && IsPersistent()) DurableSync::Request();
    if (!ok && IsPersistent()) {
        // The file refuses writes (a full disk, a file made read-only): keep playing on a copy
        // in memory, so what the player earns from now on still counts for this session.
        Log::Error("settings store: writing '" + std::string(key) + "' to " + m_file.string() +
                   " failed (" + sqlite3_errmsg(m_db) +
                   "); progress from now on is kept in memory for this session only");
        // The error above is logged first because the move clears m_file and replaces m_db, which
        // the message uses. The repeated step is neither journaled nor followed by a sync request.
        MoveIntoMemory();
        return step();
    }
    ReportWrite(ok, key);
    return ok;
}

// The order matters: copy while the old connection is open, finalize its statements so that it can
// close, then prepare new ones on the copy. Clearing the path matches how other stores in memory
// are built.
void SettingsStore::MoveIntoMemory() {
    sqlite3* memory = CopyIntoMemory(m_db);
    Finalize();
    sqlite3_close(m_db);
    m_db = memory;
    m_file.clear();
    Prepare();
}

// A failed write to a persistent store returns from Commit before this, so failures seen here come
// from a store in memory. Results of ok, fail, fail, ok log one error and one recovery.
void SettingsStore::ReportWrite(bool ok, std::string_view key) const {
    // One line when writes start failing and one when they recover, not one per write.
    if (!ok && !m_writeFailing)
        Log::Error("settings store: writing '" + std::string(key) +
                   "' failed: " + sqlite3_errmsg(m_db) + "; the game goes on");
    else if (ok && m_writeFailing)
        Log::Info("settings store: writes succeed again");
    m_writeFailing = !ok;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    return Engine::Current().store().GetInt(key, defaultValue);
}
float Settings::GetFloat(std::string_view key, float defaultValue) {
    return Engine::Current().store().GetFloat(key, defaultValue);
}
// The store's result is dropped, so a caller of Settings learns of a failed write only from the
// log.
void Settings::SetInt(std::string_view key, int value) {
    Engine::Current().store().SetInt(key, value);
}
void Settings::SetFloat(std::string_view key, float value) {
    Engine::Current().store().SetFloat(key, value);
}
bool Settings::HasKey(std::string_view key) {
    return Engine::Current().store().HasKey(key);
}
void Settings::DeleteKey(std::string_view key) {
    Engine::Current().store().DeleteKey(key);
}

}  // namespace platform
