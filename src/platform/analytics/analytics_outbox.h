#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace platform {

/// One batch on its way out: its events in outbox order, each as the line that goes out. The
/// lines are fixed when the batch is first cut (ids, place, the dropped and set-aside counts of
/// that moment), so a batch sent again is byte for byte the batch sent before, and the store
/// can tell it is a repeat.
struct OutboxBatch {
    std::string id;
    std::vector<int64_t> seqs;
    std::vector<std::string> lines;
    bool empty() const { return lines.empty(); }
    size_t size() const { return lines.size(); }
    /// The lines as one JSONEachRow body.
    std::string Body() const;
};

/// The analytics events waiting to leave the device, in an SQLite file of their own. An
/// appended event is committed before Append returns (a killed process loses nothing that was
/// appended), keeps the order it was reported in, and leaves only when its batch is confirmed.
/// The outbox holds at most `maxEvents`: the oldest go first and are counted as dropped, but
/// never an event of a batch already cut (it may be on its way). A per-install random id lives
/// in the same file. One process holds the file at a time; a damaged file is moved aside and a
/// fresh one started. Safe to share between the game's thread (Append) and the uploader's.
class AnalyticsOutbox {
  public:
    /// Throws std::runtime_error when the file cannot be opened, or while another process holds it.
    AnalyticsOutbox(const std::filesystem::path& file, size_t maxEvents);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// Stores one event's JSON object; false when it could not be written.
    bool Append(const std::string& row);
    /// The oldest batch under way if there is one, else a new one cut from the oldest waiting
    /// events: at most `maxEvents` of them and no more than `maxBytes` of lines (always at
    /// least one). Empty when nothing waits.
    OutboxBatch TakeBatch(size_t maxEvents, size_t maxBytes);
    /// The batch arrived: its events leave the outbox.
    void Confirm(const OutboxBatch& batch);
    /// The store refused the batch for something in its rows: it becomes two batches, its first
    /// and second half, each with its lines unchanged. Only for a batch of two or more.
    void Split(const OutboxBatch& batch);
    /// The store refused this batch's events for good: they stay (counted against the bound,
    /// dropped first when room is needed) but are never offered again, and their number goes
    /// out with every batch cut later.
    void SetAside(const OutboxBatch& batch);
    /// False while a batch cut or split here could still be lost with the page (the browser
    /// copies the file to lasting storage after the frame); always true on the desktop.
    bool CutIsDurable() const;

    const std::string& installId() const { return m_installId; }
    /// 32 random hex digits (install and session ids).
    static std::string NewRandomId();
    /// Events that can still leave (not set aside).
    size_t waitingEvents() const;
    /// Events in batches already cut and not yet confirmed (they go before any new batch).
    size_t underWayEvents() const;
    /// Every event held, set-aside ones included.
    size_t heldEvents() const;
    /// Events dropped for room since this install began.
    uint64_t droppedEvents() const;
    /// Events the store refused and that were set aside since this install began.
    uint64_t setAsideEvents() const;

    /// The line an event goes out as: its stored object with its place, ids and the counts.
    static std::string OutgoingLine(const std::string& row, int64_t seq,
                                    const std::string& installId, const std::string& batchId,
                                    uint64_t dropped, uint64_t setAside);

  private:
    void Open(const std::filesystem::path& file);
    void Execute(const char* sql);
    void CreateTables();
    std::string LoadOrCreateInstallId();
    void DropOldest();
    OutboxBatch OpenBatch();
    OutboxBatch CutBatch(size_t maxEvents, size_t maxBytes);
    OutboxBatch ReadBatch(const std::string& id);
    std::string Meta(const std::string& key);
    void SetMeta(const std::string& key, const std::string& value);
    /// Commits the open transaction; the durable-sync ticket of what it wrote.
    uint64_t Commit();

    mutable std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    size_t m_maxEvents;
    size_t m_held = 0;
    size_t m_waiting = 0;
    size_t m_underWay = 0;
    uint64_t m_dropped = 0;
    uint64_t m_setAside = 0;
    uint64_t m_cutTicket = 0;  // the durable-sync ticket of the latest cut or split
    std::string m_installId;
};

}  // namespace platform
