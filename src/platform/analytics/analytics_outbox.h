#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

/// One batch on its way out: the rows in outbox order under one id that stays the same until
/// the batch is confirmed or set aside, so a batch sent again is the same batch.
struct OutboxBatch {
    std::string id;
    std::vector<int64_t> seqs;
    std::vector<std::string> rows;  // each row's JSON object as appended
    bool empty() const { return rows.empty(); }
};

/// The analytics events waiting to leave the device, in an SQLite file of their own. An
/// appended event is committed before Append returns (WAL: a killed process loses nothing
/// that was appended), keeps the order it was reported in, and leaves only when its batch is
/// confirmed. The outbox holds at most `maxEvents`: the oldest go first and are counted as
/// dropped. A per-install random id lives in the same file. Safe to share between the game's
/// thread (Append) and the uploader's.
class AnalyticsOutbox {
  public:
    /// Throws std::runtime_error when the file cannot be opened.
    AnalyticsOutbox(const std::filesystem::path& file, size_t maxEvents);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// Stores one event's JSON object; false when it could not be written.
    bool Append(const std::string& row);
    /// The batch under way if there is one, else a new one of the oldest waiting events: at
    /// most `maxEvents` of them and no more than `maxBytes` (always at least one).
    OutboxBatch TakeBatch(size_t maxEvents, size_t maxBytes);
    /// The batch arrived: its events leave the outbox.
    void Confirm(const OutboxBatch& batch);
    /// The batch was refused for good: its events stay (counted against the bound) but are
    /// never offered again.
    void SetAside(const OutboxBatch& batch);

    const std::string& installId() const { return m_installId; }
    /// 32 random hex digits (install and session ids).
    static std::string NewRandomId();
    /// Events that can still leave (not set aside).
    size_t waitingEvents() const;
    /// Every event held, set-aside ones included; never above the bound.
    size_t heldEvents() const;
    /// Events dropped for room since this install began.
    uint64_t droppedEvents() const;

  private:
    void Execute(const char* sql);
    std::string LoadOrCreateInstallId();
    void DropOldest();
    OutboxBatch ReadBatch(const std::string& id);
    std::string Meta(const std::string& key);
    void SetMeta(const std::string& key, const std::string& value);

    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    size_t m_maxEvents;
    size_t m_held = 0;
    size_t m_waiting = 0;
    uint64_t m_dropped = 0;
    std::string m_installId;
};

}  // namespace platform
