#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/store_journal.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

/// The persistent key-value store of integers and floats (settings.db, SQLite).
///
/// Every set is its own committed transaction (WAL, synchronous=NORMAL): once it returns, a
/// killed process cannot lose it. A key read with the other type reads as the default. A file
/// that will not open or fails its integrity check is moved aside as settings.db.corrupt-<unix
/// time> and a fresh store starts. A file that cannot be written (read-only, no room) is left as
/// it is: the store reads what it holds into memory and the session goes on there; a write that
/// fails later moves the store into memory the same way. Each is logged once. Values are never
/// cached: every read goes to the store.
class SettingsStore {
  public:
    /// Opens or creates the store at `file`; never fails (an unusable place gives a memory store).
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
    /// A store that lives only as long as the process (tests, a data dir that cannot be written).
    static std::unique_ptr<SettingsStore> InMemory();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// A stored number past the int range reads as the nearest end of it, with one warning.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// True when the write was committed.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);

    /// SQLite's full integrity check: "ok", or what it found wrong.
    std::string IntegrityCheck() const;

    /// The file behind the store; empty for a memory store.
    const std::filesystem::path& file() const { return m_file; }
    bool IsPersistent() const { return !m_file.empty(); }

  private:
    int ClampedInt(std::string_view key, long long stored) const;
    SettingsStore(sqlite3* db, std::filesystem::path file);
    static sqlite3* OpenVerified(const std::filesystem::path& file, std::string& error,
                                 bool& damaged);
    void Prepare();
    void Finalize();
    bool Write(std::string_view key, const char* type, int intValue, double floatValue);
    /// Runs `step` (one write) with the journal around it; a refused write moves into memory.
    bool Commit(std::string_view key, std::string_view type, std::string_view value,
                const std::function<bool()>& step);
    void MoveIntoMemory();
    void ReportWrite(bool ok, std::string_view key) const;

    sqlite3* m_db;
    std::filesystem::path m_file;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    mutable bool m_writeFailing = false;
    /// Keys whose stored number was past the int range, said once each.
    mutable std::set<std::string, std::less<>> m_clamped;
    StoreJournal m_journal;
};

/// Static view of the running engine's settings store, as game code calls it.
class Settings {
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
};

}  // namespace platform
