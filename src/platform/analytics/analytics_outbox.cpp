/*
 * Stores analytics events as rows of a SQLite file until they are confirmed. Append adds rows;
 * TakeBatch hands out the oldest open batch or cuts a new one, and the batch is then ended with
 * Confirm, divided with Split or put by with SetAside. A cut stores the batch id and the exact
 * text of each line, so taking the batch again gives the same bytes. Counters in memory mirror the
 * table, and one mutex guards both. Cuts and splits also request a sync, whose progress
 * CutIsDurable reports.
 */
#include "platform/analytics/analytics_outbox.h"

#include <sqlite3.h>

#include <random>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/store/damaged_file.h"
#include "platform/store/durable_sync.h"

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

    // Parameters count from 1, columns from 0. SQLite copies the text, so a temporary may be
    // bound.
    Statement& Bind(int index, const std::string& text) {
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
        const int code = sqlite3_step(m_statement);
        if (code != SQLITE_ROW && code != SQLITE_DONE)
            throw std::runtime_error(std::string("analytics outbox: ") +
                                     sqlite3_errmsg(sqlite3_db_handle(m_statement)));
        return code == SQLITE_ROW;
    }
    // Needed between rounds of a loop: SQLite refuses to bind to a statement that has been stepped
    // and not reset, and Bind does not check for that.
    void Reset() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    int64_t Int(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool IsNull(int column) const {
        return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
    }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text,
                                  static_cast<size_t>(sqlite3_column_bytes(m_statement, column)))
                    : std::string();
    }

  private:
    sqlite3_stmt* m_statement = nullptr;
};

/// Why a file did not open: damaged (moved aside and started afresh), held by another
/// process, or anything else.
struct OpenFailure : std::runtime_error {
    enum class Kind { Damaged, Held, Other };
    OpenFailure(Kind kind_, const std::string& what) : std::runtime_error(what), kind(kind_) {}
    Kind kind;
};

OpenFailure FailureOf(sqlite3* db, const std::string& what) {
    // The low byte is the primary code: SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff is 5,
    // SQLITE_BUSY. Call this before the handle is used again or closed, or the error is lost.
    const int code = db ? sqlite3_errcode(db) & 0xff : SQLITE_NOMEM;
    std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return {OpenFailure::Kind::Held, what + ": another running game holds it"};
    return {DamagedFile::IsDamage(db) ? OpenFailure::Kind::Damaged : OpenFailure::Kind::Other,
            what + ": " + reason};
}

void Run(sqlite3* db, const char* sql, const std::string& what) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw FailureOf(db, what);
}

#ifdef __EMSCRIPTEN__
// The browser's file system is memory copied to IndexedDB between frames, never in the middle of
// a transaction: a journal in memory is enough, and one file is less to copy than two.
constexpr const char* kJournal = "PRAGMA journal_mode=MEMORY";
constexpr const char* kSync = "PRAGMA synchronous=OFF";
#else
// WAL with NORMAL sync: a commit survives the process being killed (not a power cut) without a
// disk flush on the game's thread for every event.
constexpr const char* kJournal = "PRAGMA journal_mode=WAL";
constexpr const char* kSync = "PRAGMA synchronous=NORMAL";
#endif

/// Opens the file for this process alone: the lock is taken at once and kept until close, so a
/// second game on the same data dir cannot cut or send the same batches.
sqlite3* OpenExclusive(const std::filesystem::path& file) {
    const std::string what = "analytics outbox " + file.string();
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        OpenFailure failure = FailureOf(db, what);
        sqlite3_close(db);
        throw failure;
    }
    try {
        // Set ahead of the journal mode, so that WAL, where used, starts under exclusive locking
        // and needs no shared-memory file.
        Run(db, "PRAGMA locking_mode=EXCLUSIVE", what);
        Run(db, kJournal, what);
        Run(db, kSync, what);
        // Exclusive mode takes its lock on first use, so an empty transaction takes it now; in
        // this mode COMMIT does not release it.
        Run(db, "BEGIN EXCLUSIVE; COMMIT", what);
        Statement check(db, "PRAGMA quick_check");
        if (!check.Step() || check.Text(0) != "ok")
            throw OpenFailure(OpenFailure::Kind::Damaged, what + ": integrity check failed");
    } catch (const std::runtime_error& e) {
        const auto* failure = dynamic_cast<const OpenFailure*>(&e);
        // Built before the close, while the handle can still be asked. Statement throws a plain
        // runtime_error, whose kind is worked out here from the handle.
        OpenFailure copy = failure ? *failure : FailureOf(db, what);
        sqlite3_close(db);
        throw copy;
    }
    return db;
}

}  // namespace

std::string OutboxBatch::Body() const {
    std::string body;
    // The last line gets its newline too; this is the extra byte CutBatch counts per line.
    for (const auto& line : lines) body += line + "\n";
    return body;
}

std::string AnalyticsOutbox::NewRandomId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
    return id;
}

std::string AnalyticsOutbox::OutgoingLine(const std::string& row, int64_t seq,
                                          const std::string& installId, const std::string& batchId,
                                          uint64_t dropped, uint64_t setAside) {
    // The stored row is a JSON object; its place and ids go in before the closing brace.
    std::string out = row.substr(0, row.rfind('}'));
    // With install id ab, the row {"name":"x"} at seq 7 becomes
    // {"name":"x","seq":7,"install_id":"ab","event_id":"ab-7" and so on. The leading comma needs a
    // row with at least one member. The ids go in unescaped, being hex digits, dashes and dots.
    out += ",\"seq\":" + std::to_string(seq) + ",\"install_id\":\"" + installId +
           "\",\"event_id\":\"" + installId + "-" + std::to_string(seq) + "\",\"batch_id\":\"" +
           batchId + "\",\"dropped\":" + std::to_string(dropped) +
           ",\"set_aside\":" + std::to_string(setAside) + "}";
    return out;
}

AnalyticsOutbox::AnalyticsOutbox(const std::filesystem::path& file, size_t maxEvents)
    : m_maxEvents(maxEvents) {
    try {
        Open(file);
    } catch (const OpenFailure& failure) {
        // If the file cannot be moved, the original failure goes to the caller. A fresh file means
        // a new install id and counters back at zero.
        if (failure.kind != OpenFailure::Kind::Damaged || !DamagedFile::MoveAside(file)) throw;
        Log::Warning(std::string(failure.what()) + "; moved it aside and started a fresh one");
        Open(file);
    }
}

void AnalyticsOutbox::Open(const std::filesystem::path& file) {
    m_db = OpenExclusive(file);
    try {
        CreateTables();
        m_installId = LoadOrCreateInstallId();
        // The leading 0 turns a missing entry into 0 and leaves others as they are: 012 is read as
        // 12.
        m_dropped = std::stoull("0" + Meta("dropped"));
        m_setAside = std::stoull("0" + Meta("set_aside"));
        // Each condition counts as 1 or 0, and coalesce covers an empty table, where sum is null.
        // With 5 rows, 1 set aside and 2 others in a batch, held is 5, waiting 4 and under way 2.
        Statement counts(m_db,
                         "SELECT count(*), coalesce(sum(aside = 0), 0), coalesce(sum(aside = 0 AND "
                         "batch IS NOT NULL), 0) FROM outbox");
        counts.Step();
        m_held = static_cast<size_t>(counts.Int(0));
        m_waiting = static_cast<size_t>(counts.Int(1));
        m_underWay = static_cast<size_t>(counts.Int(2));
    } catch (const std::runtime_error& e) {
        OpenFailure failure = FailureOf(m_db, "analytics outbox " + file.string());
        sqlite3_close(m_db);
        m_db = nullptr;
        if (failure.kind == OpenFailure::Kind::Other) throw std::runtime_error(e.what());
        throw failure;
    }
}

void AnalyticsOutbox::CreateTables() {
    // AUTOINCREMENT keeps a seq from being used again after its row is deleted; event and batch
    // ids are built from it and would otherwise repeat.
    Execute(
        "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, row TEXT NOT "
        "NULL, batch TEXT, aside INTEGER NOT NULL DEFAULT 0, line TEXT)");
    // Outboxes of earlier builds have no fixed lines yet; their batches get them when next read.
    bool hasLine = false;
    for (Statement columns(m_db, "PRAGMA table_info(outbox)"); columns.Step();)
        hasLine = hasLine || columns.Text(1) == "line";
    if (!hasLine) Execute("ALTER TABLE outbox ADD COLUMN line TEXT");
    Execute("CREATE INDEX IF NOT EXISTS outbox_batch ON outbox (batch) WHERE batch IS NOT NULL");
    Execute("CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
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

// Joins the caller's transaction when one is open, so a rollback undoes it too.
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

// The commit alone may not be flushed yet; the returned ticket can be checked later with
// DurableSync::Done.
uint64_t AnalyticsOutbox::Commit() {
    Execute("COMMIT");
    return DurableSync::Request();
}

bool AnalyticsOutbox::Append(const std::string& row) {
    std::lock_guard lock(m_mutex);
    // The counters change before the commit is known to succeed, so the old values are kept to go
    // back to along with the rollback.
    const size_t held = m_held;
    const size_t waiting = m_waiting;
    const uint64_t dropped = m_dropped;
    try {
        Execute("BEGIN IMMEDIATE");
        Statement insert(m_db, "INSERT INTO outbox (row) VALUES (?)");
        insert.Bind(1, row).Step();
        ++m_held;
        ++m_waiting;
        if (m_held > m_maxEvents) DropOldest();
        Commit();
        return true;
    } catch (const std::exception&) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_held = held;
        m_waiting = waiting;
        m_dropped = dropped;
        return false;
    }
}

void AnalyticsOutbox::DropOldest() {
    // An event of a batch already cut may be on its way: dropping it would change the batch, and
    // the store would take a resend for a new one. Set-aside events and uncut ones may go.
    Statement oldest(
        m_db,
        "SELECT seq, aside FROM outbox WHERE batch IS NULL OR aside = 1 ORDER BY seq LIMIT 1");
    // When all other events are in open batches, the row just appended is itself the oldest
    // candidate: with a limit of 3 and seqs 1 to 3 in a batch, adding 4 drops 4.
    if (!oldest.Step()) return;
    Statement drop(m_db, "DELETE FROM outbox WHERE seq = ?");
    drop.Bind(1, oldest.Int(0)).Step();
    --m_held;
    // A set-aside event left m_waiting in SetAside already. m_underWay stays, as rows of an open
    // batch are not picked.
    if (oldest.Int(1) == 0) --m_waiting;
    SetMeta("dropped", std::to_string(++m_dropped));
}

OutboxBatch AnalyticsOutbox::ReadBatch(const std::string& id) {
    OutboxBatch batch;
    batch.id = id;
    Statement rows(m_db, "SELECT seq, row, line FROM outbox WHERE batch = ? ORDER BY seq");
    rows.Bind(1, id);
    std::vector<size_t> unfixed;
    std::vector<std::string> unfixedRows;
    while (rows.Step()) {
        batch.seqs.push_back(rows.Int(0));
        batch.lines.push_back(rows.Text(2));
        if (rows.IsNull(2)) {
            unfixed.push_back(batch.lines.size() - 1);
            unfixedRows.push_back(rows.Text(1));
        }
    }
    if (unfixed.empty()) return batch;
    Statement fix(m_db, "UPDATE outbox SET line = ? WHERE seq = ?");
    for (size_t i = 0; i < unfixed.size(); ++i) {
        const size_t at = unfixed[i];
        // Fixed now and stored below: m_dropped and m_setAside may differ at the next read, and
        // the resent text must not.
        batch.lines[at] =
            OutgoingLine(unfixedRows[i], batch.seqs[at], m_installId, id, m_dropped, m_setAside);
        fix.Bind(1, batch.lines[at]).Bind(2, batch.seqs[at]).Step();
        fix.Reset();
    }
    return batch;
}

// An empty batch means none is open. After a Split, the half with the lower seqs comes first.
OutboxBatch AnalyticsOutbox::OpenBatch() {
    Statement open(
        m_db,
        "SELECT batch FROM outbox WHERE batch IS NOT NULL AND aside = 0 ORDER BY seq LIMIT 1");
    return open.Step() ? ReadBatch(open.Text(0)) : OutboxBatch{};
}

OutboxBatch AnalyticsOutbox::CutBatch(size_t maxEvents, size_t maxBytes) {
    OutboxBatch batch;
    Statement oldest(
        m_db, "SELECT seq, row FROM outbox WHERE batch IS NULL AND aside = 0 ORDER BY seq LIMIT ?");
    oldest.Bind(1, static_cast<int64_t>(maxEvents));
    std::vector<std::string> rows;
    size_t bytes = 0;
    while (oldest.Step()) {
        const int64_t seq = oldest.Int(0);
        // The first seq names the batch, ab-7 for install id ab. That row is cut once, so the id
        // is not used twice.
        if (batch.id.empty()) batch.id = m_installId + "-" + std::to_string(seq);
        std::string line =
            OutgoingLine(oldest.Text(1), seq, m_installId, batch.id, m_dropped, m_setAside);
        bytes += line.size() + 1;
        // The first line goes in whatever its size, or one oversized event would block the queue.
        // With a limit of 100, lines of 59 and 39 bytes make 60 + 40 = 100 and both fit; a third
        // would not.
        if (!batch.empty() && bytes > maxBytes) break;
        batch.seqs.push_back(seq);
        batch.lines.push_back(std::move(line));
    }
    Statement mark(m_db, "UPDATE outbox SET batch = ?, line = ? WHERE seq = ?");
    for (size_t i = 0; i < batch.size(); ++i) {
        mark.Bind(1, batch.id).Bind(2, batch.lines[i]).Bind(3, batch.seqs[i]).Step();
        mark.Reset();
    }
    return batch;
}

OutboxBatch AnalyticsOutbox::TakeBatch(size_t maxEvents, size_t maxBytes) {
    std::lock_guard lock(m_mutex);
    if (m_waiting == 0) return {};
    Execute("BEGIN IMMEDIATE");
    try {
        // Reading back a batch whose lines are fixed writes nothing. It then asks for no new sync
        // and keeps the earlier ticket, which still stands for that cut.
        const int changesBefore = sqlite3_total_changes(m_db);
        OutboxBatch batch = OpenBatch();
        const bool cut = batch.empty();
        if (cut) batch = CutBatch(maxEvents, maxBytes);
        if (sqlite3_total_changes(m_db) == changesBefore)
            Execute("COMMIT");
        else
            m_cutTicket = Commit();
        // Counted after the commit, so a failed one leaves the counter right. A batch taken again
        // is already in it.
        if (cut) m_underWay += batch.size();
        return batch;
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void AnalyticsOutbox::Confirm(const OutboxBatch& batch) {
    std::lock_guard lock(m_mutex);
    Statement remove(m_db, "DELETE FROM outbox WHERE batch = ? AND aside = 0");
    remove.Bind(1, batch.id).Step();
    // Taken from the rows really deleted, so confirming a batch twice subtracts nothing the second
    // time.
    const auto removed = static_cast<size_t>(sqlite3_changes(m_db));
    m_held -= removed;
    m_waiting -= removed;
    m_underWay -= removed;
    DurableSync::Request();
}

void AnalyticsOutbox::Split(const OutboxBatch& batch) {
    if (batch.size() < 2) throw std::logic_error("analytics outbox: a batch of one cannot split");
    std::lock_guard lock(m_mutex);
    // The seqs are ascending, so one comparison divides the batch: of 5 events, seqs[1] ends the
    // first half, giving 2 and 3. Batch ab-7 becomes ab-7.1 and ab-7.2, both still open, so no
    // counter changes.
    const int64_t lastOfFirstHalf = batch.seqs[batch.size() / 2 - 1];
    Statement split(m_db,
                    "UPDATE outbox SET batch = ? || (CASE WHEN seq <= ? THEN '.1' ELSE '.2' END) "
                    "WHERE batch = ? AND aside = 0");
    split.Bind(1, batch.id).Bind(2, lastOfFirstHalf).Bind(3, batch.id).Step();
    m_cutTicket = DurableSync::Request();
}

void AnalyticsOutbox::SetAside(const OutboxBatch& batch) {
    std::lock_guard lock(m_mutex);
    Execute("BEGIN IMMEDIATE");
    try {
        // The rows stay in the file and still count as held, but OpenBatch and CutBatch pass over
        // them. DropOldest may delete them.
        Statement aside(m_db, "UPDATE outbox SET aside = 1 WHERE batch = ? AND aside = 0");
        aside.Bind(1, batch.id).Step();
        const auto changed = static_cast<size_t>(sqlite3_changes(m_db));
        SetMeta("set_aside", std::to_string(m_setAside + changed));
        Commit();
        m_waiting -= changed;
        m_underWay -= changed;
        m_setAside += changed;
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Asks about the latest cut or split. Until it is durable a power cut can undo it, and the events
// could then be cut differently.
bool AnalyticsOutbox::CutIsDurable() const {
    std::lock_guard lock(m_mutex);
    return DurableSync::Done(m_cutTicket);
}

size_t AnalyticsOutbox::waitingEvents() const {
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

size_t AnalyticsOutbox::underWayEvents() const {
    std::lock_guard lock(m_mutex);
    return m_underWay;
}

// Rows set aside are included; this is the number compared with the limit.
size_t AnalyticsOutbox::heldEvents() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

// A running total kept in the file, so it goes on across restarts.
uint64_t AnalyticsOutbox::droppedEvents() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

// Also a running total: it does not fall when such an event is dropped.
uint64_t AnalyticsOutbox::setAsideEvents() const {
    std::lock_guard lock(m_mutex);
    return m_setAside;
}

}  // namespace platform
