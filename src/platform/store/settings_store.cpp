#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY, "
    "type TEXT NOT NULL CHECK(type IN ('int','float')), "
    "value NOT NULL)";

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
    if (!ok) error = "integrity check failed";
    sqlite3_finalize(stmt);
    return ok;
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Moves the store and its journal files aside so a fresh one can start in its place.
void MoveAside(const std::filesystem::path& file) {
    long long now = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::string suffix = ".corrupt-" + std::to_string(now);
    std::error_code ec;
    for (const char* extra : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file.string() + extra;
        if (std::filesystem::exists(from, ec))
            std::filesystem::rename(from, file.string() + suffix + extra, ec);
    }
}

}  // namespace

sqlite3* SettingsStore::OpenVerified(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    if (Exec(db, "PRAGMA journal_mode=WAL", error) && Exec(db, "PRAGMA synchronous=NORMAL", error) &&
        QuickCheckPasses(db, error) && Exec(db, kSchema, error))
        return db;
    sqlite3_close(db);
    return nullptr;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (sqlite3* db = OpenVerified(file, error)) return std::unique_ptr<SettingsStore>(new SettingsStore(db, file));

    bool present = std::filesystem::exists(file, ec);
    if (present) {
        MoveAside(file);
        Log::Warning("settings store " + file.string() + " was unreadable (" + error +
                     "); moved it aside and started a fresh one");
        if (sqlite3* db = OpenVerified(file, error))
            return std::unique_ptr<SettingsStore>(new SettingsStore(db, file));
    }
    Log::Error("settings store " + file.string() + " cannot be opened (" + error +
               "); progress is kept in memory for this session only");
    return InMemory();
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    std::string error;
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(db, kSchema, error);
    return std::unique_ptr<SettingsStore>(new SettingsStore(db, {}));
}

SettingsStore::SettingsStore(sqlite3* db, std::filesystem::path file) : m_db(db), m_file(std::move(file)) {
    Prepare();
}

SettingsStore::~SettingsStore() {
    sqlite3_finalize(m_get);
    sqlite3_finalize(m_set);
    sqlite3_finalize(m_delete);
    sqlite3_close(m_db);
}

void SettingsStore::Prepare() {
    sqlite3_prepare_v2(m_db, "SELECT type, value FROM prefs WHERE key = ?1", -1, &m_get, nullptr);
    sqlite3_prepare_v2(m_db,
                       "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &m_set, nullptr);
    sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &m_delete, nullptr);
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    BindKey(m_get, key);
    if (sqlite3_step(m_get) == SQLITE_ROW && TypeIs(m_get, "int"))
        result = sqlite3_column_int(m_get, 1);
    sqlite3_reset(m_get);
    return result;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    BindKey(m_get, key);
    if (sqlite3_step(m_get) == SQLITE_ROW && TypeIs(m_get, "float"))
        result = static_cast<float>(sqlite3_column_double(m_get, 1));
    sqlite3_reset(m_get);
    return result;
}

bool SettingsStore::HasKey(std::string_view key) const {
    BindKey(m_get, key);
    bool found = sqlite3_step(m_get) == SQLITE_ROW;
    sqlite3_reset(m_get);
    return found;
}

bool SettingsStore::SetInt(std::string_view key, int value) { return Write(key, "int", value, 0.0); }

bool SettingsStore::SetFloat(std::string_view key, float value) { return Write(key, "float", 0, value); }

bool SettingsStore::Write(std::string_view key, const char* type, int intValue, double floatValue) {
    BindKey(m_set, key);
    sqlite3_bind_text(m_set, 2, type, -1, SQLITE_STATIC);
    if (type[0] == 'i')
        sqlite3_bind_int(m_set, 3, intValue);
    else
        sqlite3_bind_double(m_set, 3, floatValue);
    bool ok = sqlite3_step(m_set) == SQLITE_DONE;
    sqlite3_reset(m_set);
    ReportWrite(ok, key);
    return ok;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    BindKey(m_delete, key);
    bool ok = sqlite3_step(m_delete) == SQLITE_DONE;
    sqlite3_reset(m_delete);
    ReportWrite(ok, key);
    return ok;
}

void SettingsStore::ReportWrite(bool ok, std::string_view key) const {
    // One line when writes start failing and one when they recover, not one per write.
    if (!ok && !m_writeFailing)
        Log::Error("settings store: writing '" + std::string(key) + "' failed: " + sqlite3_errmsg(m_db) +
                   "; the game goes on");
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
void Settings::SetInt(std::string_view key, int value) { Engine::Current().store().SetInt(key, value); }
void Settings::SetFloat(std::string_view key, float value) { Engine::Current().store().SetFloat(key, value); }
bool Settings::HasKey(std::string_view key) { return Engine::Current().store().HasKey(key); }
void Settings::DeleteKey(std::string_view key) { Engine::Current().store().DeleteKey(key); }

}  // namespace platform
