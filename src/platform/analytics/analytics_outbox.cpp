/*
 * Keeps analytics rows in an SQLite table until they are delivered, with counters in memory that
 * mirror it. A row starts without a batch; TakeBatch stamps the oldest rows with a batch id, then
 * Confirm deletes them by that id or SetAside flags them to be skipped. The stamp is stored in the
 * file, so a batch under way when the process ended is offered again on the next run. The methods
 * that touch rows or counters from outside take m_mutex; the private helpers rely on their caller
 * holding it, or run from the constructor.
 */
#include "platform/analytics/analytics_outbox.h"

#include <sqlite3.h>

#include <random>
#include <stdexcept>

namespace platform {

namespace {

/// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("analytics outbox: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive
        // this call. Parameters count from 1, result columns from 0.
        sqlite3_bind_text(m_statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t number) {
        sqlite3_bind_int64(m_statement, index, number);
        return *this;
    }
    /// True while a row is there to read.
    bool Step() {
        // A finished write and an exhausted query both give SQLITE_DONE, hence false; any other
        // code throws.
        const int code = sqlite3_step(m_statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            throw std::runtime_error(std::string("analytics outbox: ") +
                                     sqlite3_errmsg(sqlite3_db_handle(m_statement)));
        return code == SQLITE_ROW;
    }
    int64_t Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    std::string Text(int column) const {
        // SQL NULL comes back as a null pointer and is read as empty text. The byte count is asked
        // for after the text, once any conversion is done.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text,
                                  static_cast<size_t>(sqlite3_column_bytes(m_statement, column)))
                    : std::string();
    }

  private:
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace

std::string AnalyticsOutbox::NewRandomId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    // Each hex digit carries 4 bits, so 32 of them make a 128-bit id.
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

AnalyticsOutbox::AnalyticsOutbox(const std::filesystem::path& file, size_t maxEvents)
    : m_maxEvents(maxEvents) {
    // A failed open can still leave a handle, which holds the error message and must be closed
    // once that is copied.
    if (sqlite3_open(file.string().c_str(), &m_db) != SQLITE_OK) {
        std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open the analytics outbox '" + file.string() +
                                 "': " + reason);
    }
    try {
        // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(m_db, 2000);
        // WAL with NORMAL sync: a commit survives the process being killed (not a power cut)
        // without a disk flush on the game's thread for every event.
        Execute("PRAGMA journal_mode=WAL");
        Execute("PRAGMA synchronous=NORMAL");
        Execute(
            "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, row TEXT "
            "NOT NULL, "
            "batch TEXT, aside INTEGER NOT NULL DEFAULT 0)");
        Execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        m_installId = LoadOrCreateInstallId();
        // The leading zero lets a key not yet stored parse as 0; a stored 17 becomes "017", still
        // 17 in base 10.
        m_dropped = std::stoull("0" + Meta("dropped"));
        // Each row not set aside adds 1 to the sum: five rows with two aside give 5 held and 3
        // waiting. On an empty table the sum is NULL, which coalesce turns into 0.
        Statement counts(m_db, "SELECT count(*), coalesce(sum(aside = 0), 0) FROM outbox");
        counts.Step();
        m_held = static_cast<size_t>(counts.Int(0));
        m_waiting = static_cast<size_t>(counts.Int(1));
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        sqlite3_close(m_db);
        throw;
    }
}

AnalyticsOutbox::~AnalyticsOutbox() {
    sqlite3_close(m_db);
}

void AnalyticsOutbox::Execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("analytics outbox: " + reason);
    }
}

std::string AnalyticsOutbox::Meta(const std::string& key) {
    Statement select(m_db, "SELECT value FROM meta WHERE key = ?");
    select.Bind(1, key);
    return select.Step() ? select.Text(0) : std::string();
}

void AnalyticsOutbox::SetMeta(const std::string& key, const std::string& value) {
    Statement upsert(m_db,
                     "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET "
                     "value = excluded.value");
    upsert.Bind(1, key).Bind(2, value).Step();
}

std::string AnalyticsOutbox::LoadOrCreateInstallId() {
    std::string id = Meta("install_id");
    if (id.empty()) {
        id = NewRandomId();
        SetMeta("install_id", id);
    }
    return id;
}

bool AnalyticsOutbox::Append(const std::string& row) {
    std::lock_guard lock(m_mutex);
    try {
        // Takes the write lock at the start, and makes the insert, the drop and the stored drop
        // count one unit.
        Execute("BEGIN IMMEDIATE");
        Statement insert(m_db, "INSERT INTO outbox (row) VALUES (?)");
        insert.Bind(1, row).Step();
        ++m_held;
        ++m_waiting;
        // With a bound of 1000 and 1000 held, the insert makes 1001 and one drop brings it back.
        if (m_held > m_maxEvents) DropOldest();
        Execute("COMMIT");
        return true;
    } catch (const std::exception&) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
}

void AnalyticsOutbox::DropOldest() {
    Statement oldest(m_db, "SELECT seq, aside FROM outbox ORDER BY seq LIMIT 1");
    if (!oldest.Step()) return;
    Statement drop(m_db, "DELETE FROM outbox WHERE seq = ?");
    drop.Bind(1, oldest.Int(0)).Step();
    --m_held;
    // A row set aside already left m_waiting in SetAside, so only the held count falls for it.
    if (oldest.Int(1) == 0) --m_waiting;
    SetMeta("dropped", std::to_string(++m_dropped));
}

OutboxBatch AnalyticsOutbox::ReadBatch(const std::string& id) {
    OutboxBatch batch;
    batch.id = id;
    Statement rows(m_db, "SELECT seq, row FROM outbox WHERE batch = ? ORDER BY seq");
    rows.Bind(1, id);
    while (rows.Step()) {
        batch.seqs.push_back(rows.Int(0));
        batch.rows.push_back(rows.Text(1));
    }
    return batch;
}

// An open batch is returned again before a new one is formed, so there is one under way at a time.
OutboxBatch AnalyticsOutbox::TakeBatch(size_t maxEvents, size_t maxBytes) {
    std::lock_guard lock(m_mutex);
    Statement open(
        m_db,
        "SELECT batch FROM outbox WHERE batch IS NOT NULL AND aside = 0 ORDER BY seq LIMIT 1");
    if (open.Step()) return ReadBatch(open.Text(0));

    OutboxBatch batch;
    Statement oldest(
        m_db, "SELECT seq, row FROM outbox WHERE batch IS NULL AND aside = 0 ORDER BY seq LIMIT ?");
    oldest.Bind(1, static_cast<int64_t>(maxEvents));
    for (size_t bytes = 0; oldest.Step();) {
        std::string row = oldest.Text(1);
        bytes += row.size() + 1;
        // With maxBytes 100 and rows of 60, 30 and 20 bytes, the total runs 61, 92, 113, so two
        // rows are taken. The first is taken whatever its size; otherwise one oversized row would
        // block all those behind it.
        if (!batch.rows.empty() && bytes > maxBytes) break;
        batch.seqs.push_back(oldest.Int(0));
        batch.rows.push_back(std::move(row));
    }
    if (batch.empty()) return batch;
    // AUTOINCREMENT does not reuse a seq, so a first row of seq 41 gives an id ending in -41 that
    // no later batch in this file repeats.
    batch.id = m_installId + "-" + std::to_string(batch.seqs.front());
    // The range may span rows set aside; the last two conditions leave those alone and mark
    // exactly the rows read above.
    Statement mark(
        m_db,
        "UPDATE outbox SET batch = ? WHERE seq BETWEEN ? AND ? AND batch IS NULL AND aside = 0");
    mark.Bind(1, batch.id).Bind(2, batch.seqs.front()).Bind(3, batch.seqs.back()).Step();
    return batch;
}

void AnalyticsOutbox::Confirm(const OutboxBatch& batch) {
    std::lock_guard lock(m_mutex);
    Statement remove(m_db, "DELETE FROM outbox WHERE batch = ?");
    remove.Bind(1, batch.id).Step();
    // The counters follow the rows really deleted, so confirming the same batch twice takes
    // nothing off the second time.
    const auto removed = static_cast<size_t>(sqlite3_changes(m_db));
    m_held -= removed;
    m_waiting -= removed;
}

void AnalyticsOutbox::SetAside(const OutboxBatch& batch) {
    std::lock_guard lock(m_mutex);
    // Rows already aside are not matched, so a repeated call does not lower m_waiting again.
    // m_held stays, as the rows remain in the table.
    Statement aside(m_db, "UPDATE outbox SET aside = 1 WHERE batch = ? AND aside = 0");
    aside.Bind(1, batch.id).Step();
    m_waiting -= static_cast<size_t>(sqlite3_changes(m_db));
}

size_t AnalyticsOutbox::waitingEvents() const {
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

size_t AnalyticsOutbox::heldEvents() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

uint64_t AnalyticsOutbox::droppedEvents() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

}  // namespace platform
