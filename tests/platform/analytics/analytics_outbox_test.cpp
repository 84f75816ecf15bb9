/*
 * Tests the SQLite file in which analytics events wait until the store has them. Append numbers a
 * row, and TakeBatch cuts a batch and goes on returning that same one until it is confirmed, split
 * or set aside. Rows beyond the outbox's bound push out the oldest that are not in a batch under
 * way. Many tests open an outbox in an inner scope and then open the same file again, because only
 * one outbox can hold it at a time.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/outbox_sink.h"
#include "support/engine_fixture.h"

using platform::AnalyticsOutbox;
using platform::OutboxBatch;

namespace {

// The smallest row these tests need: a JSON object, since the outbox adds its own fields when the
// row goes out.
std::string Row(int n) {
    return R"({"time":"2026-12-24 10:00:00","event":"e)" + std::to_string(n) + R"("})";
}

std::vector<int64_t> SeqsOf(const OutboxBatch& batch) {
    return batch.seqs;
}

}  // namespace

TEST(AnalyticsOutbox, KeepsOrderAndItsBatchAcrossARestartAndDropsTheOldestBeyondItsBound) {
    TempDir dir;
    const auto file = dir.path() / "outbox.db";
    std::string installId;
    OutboxBatch first;
    {
        AnalyticsOutbox outbox(file, 8);
        installId = outbox.installId();
        EXPECT_EQ(installId.size(), 32u);
        for (int i = 1; i <= 6; ++i) ASSERT_TRUE(outbox.Append(Row(i)));
        // The second argument is a cap in bytes. At 1 << 20 it is far above these rows, so only
        // the count of 4 limits the batch.
        first = outbox.TakeBatch(4, 1 << 20);
        ASSERT_EQ(SeqsOf(first), (std::vector<int64_t>{1, 2, 3, 4}));
        EXPECT_EQ(first.id, installId + "-1");
        // Asked again before an answer, it is the same batch, not the next events.
        EXPECT_EQ(outbox.TakeBatch(4, 1 << 20).Body(), first.Body());
    }
    // The scope above has closed the first outbox, so this one stands for the next start of the
    // game. The install id, the six events and the cut batch all have to come from the file.
    AnalyticsOutbox outbox(file, 8);
    EXPECT_EQ(outbox.installId(), installId);
    EXPECT_EQ(outbox.waitingEvents(), 6u);
    EXPECT_EQ(outbox.TakeBatch(4, 1 << 20).Body(), first.Body());
    outbox.Confirm(first);
    // A byte cap smaller than two lines still lets one through.
    const auto small = outbox.TakeBatch(4, first.lines[0].size() + 2);
    EXPECT_EQ(SeqsOf(small), (std::vector<int64_t>{5}));
    // Setting aside keeps the event in the file but takes it out of the waiting ones, which leaves
    // only event 6 waiting.
    outbox.SetAside(small);
    EXPECT_EQ(outbox.waitingEvents(), 1u);
    EXPECT_EQ(outbox.setAsideEvents(), 1u);
    EXPECT_EQ(SeqsOf(outbox.TakeBatch(4, 1 << 20)), (std::vector<int64_t>{6}));
    // Past the bound the oldest go, the set-aside one first; event 6 is in a batch under way
    // and stays, its batch untouched.
    for (int i = 7; i <= 16; ++i) ASSERT_TRUE(outbox.Append(Row(i)));
    // Events 5 and 6 were held and ten more came, which makes 12 against a bound of 8, so four had
    // to go. Left are 6 and 10 to 16.
    EXPECT_EQ(outbox.heldEvents(), 8u);
    EXPECT_EQ(outbox.droppedEvents(), 4u);  // 5, then 7, 8 and 9
    const OutboxBatch underWay = outbox.TakeBatch(4, 1 << 20);
    // Newer events are waiting and there is room for four, yet a batch once cut is not topped up.
    EXPECT_EQ(SeqsOf(underWay), (std::vector<int64_t>{6}));
    outbox.Confirm(underWay);
    EXPECT_EQ(SeqsOf(outbox.TakeBatch(20, 1 << 20)),
              (std::vector<int64_t>{10, 11, 12, 13, 14, 15, 16}));
    // The install id belongs to the file, so another file gets another one.
    EXPECT_NE(AnalyticsOutbox(file.string() + "-other", 8).installId(), installId);
}

TEST(AnalyticsOutbox, ABatchGoesOutAsItWasCutWhateverHappensAfter) {
    TempDir dir;
    const auto file = dir.path() / "outbox.db";
    OutboxBatch cut;
    {
        AnalyticsOutbox outbox(file, 6);
        for (int i = 1; i <= 6; ++i) outbox.Append(Row(i));
        cut = outbox.TakeBatch(3, 1 << 20);
        // More events push older ones out; the counts they change are the next batches' news.
        for (int i = 7; i <= 9; ++i) outbox.Append(Row(i));
        // 1 to 3 are in the batch and cannot be dropped. The oldest free events, 4 to 6, make room
        // for 7 to 9.
        EXPECT_EQ(outbox.droppedEvents(), 3u);
        EXPECT_EQ(outbox.TakeBatch(3, 1 << 20).Body(), cut.Body());
    }
    AnalyticsOutbox outbox(file, 6);
    const OutboxBatch again = outbox.TakeBatch(3, 1 << 20);
    EXPECT_EQ(again.id, cut.id);
    EXPECT_EQ(again.Body(), cut.Body());
    const auto line = nlohmann::json::parse(again.lines[0]);
    EXPECT_EQ(line["seq"], 1);
    EXPECT_EQ(line["event_id"], outbox.installId() + "-1");
    EXPECT_EQ(line["batch_id"], cut.id);
    // These counts were fixed when the batch was cut, before the three drops. Had they been worked
    // out at sending, a retry would differ from the first try.
    EXPECT_EQ(line["dropped"], 0);
    EXPECT_EQ(line["set_aside"], 0);
    outbox.Confirm(again);
    const auto next = nlohmann::json::parse(outbox.TakeBatch(3, 1 << 20).lines[0]);
    // The numbering keeps its gap: 4 to 6 were dropped, and the count of 3 on the same line
    // accounts for them.
    EXPECT_EQ(next["seq"], 7);
    EXPECT_EQ(next["dropped"], 3);
}

TEST(AnalyticsOutbox, ARefusedBatchSplitsIntoHalvesThatKeepTheirLinesAndOrder) {
    TempDir dir;
    AnalyticsOutbox outbox(dir.path() / "outbox.db", 100);
    for (int i = 1; i <= 5; ++i) outbox.Append(Row(i));
    const OutboxBatch whole = outbox.TakeBatch(5, 1 << 20);
    outbox.Split(whole);
    const OutboxBatch first = outbox.TakeBatch(5, 1 << 20);
    // Five events halve into 2 and 3, the smaller part first, so the order of sending stays that
    // of the numbers.
    EXPECT_EQ(SeqsOf(first), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(first.id, whole.id + ".1");
    // The lines are reused as they were, so the batch_id inside them is still that of the whole
    // batch, while the half itself is known by the longer id.
    EXPECT_EQ(first.lines, std::vector<std::string>(whole.lines.begin(), whole.lines.begin() + 2));
    outbox.Confirm(first);
    const OutboxBatch second = outbox.TakeBatch(5, 1 << 20);
    EXPECT_EQ(SeqsOf(second), (std::vector<int64_t>{3, 4, 5}));
    outbox.Split(second);
    EXPECT_EQ(outbox.TakeBatch(5, 1 << 20).id, whole.id + ".2.1");
    // The second half had three events, so its own first half has just one. A single event cannot
    // be split further, and the caller has to confirm it or set it aside.
    EXPECT_THROW(outbox.Split(outbox.TakeBatch(5, 1 << 20)), std::logic_error);
}

TEST(AnalyticsOutbox, OneProcessHoldsTheFileAtATime) {
    TempDir dir;
    const auto file = dir.path() / "outbox.db";
    {
        AnalyticsOutbox holder(file, 10);
        // Gives the file something to lose, so the reopening at the end can show that the failed
        // attempt changed nothing.
        holder.Append(Row(1));
        try {
            AnalyticsOutbox second(file, 10);
            ADD_FAILURE() << "a second outbox opened the held file";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("another running game holds it"),
                      std::string::npos)
                << e.what();
        }
        // Held is not damaged: nothing was moved aside.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
    }
    AnalyticsOutbox next(file, 10);
    EXPECT_EQ(next.waitingEvents(), 1u);
}

TEST(AnalyticsOutbox, ADamagedFileIsMovedAsideWithOneLineAndAFreshOneStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string truncatedDatabase;
    {
        TempDir scratch;
        {
            AnalyticsOutbox outbox(scratch.path() / "o.db", 10);
            // The spaces make each row longer without changing its JSON.
            for (int i = 0; i < 200; ++i) outbox.Append(Row(i) + std::string(200, ' '));
        }
        std::ifstream in(scratch.path() / "o.db", std::ios::binary);
        truncatedDatabase.assign(std::istreambuf_iterator<char>(in), {});
        truncatedDatabase.resize(truncatedDatabase.size() / 2);
        // The first 4096 bytes stay as they are, so the file still begins like a SQLite database
        // and the damage shows only further in. XOR with a non-zero value is sure to change each
        // byte it touches.
        for (size_t at = 4096; at < truncatedDatabase.size(); at += 97)
            truncatedDatabase[at] ^= 0x5a;
    }
    const Case cases[] = {
        {"not a database", std::string(4096, 'x')},
        {"a database with damaged pages", truncatedDatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case, so the count of files moved aside starts from zero.
        TempDir dir;
        const auto file = dir.path() / "analytics_outbox.db";
        std::ofstream(file, std::ios::binary) << c.bytes;
        // Has to exist before the outbox, which logs its line while it opens the file.
        LogCapture log;
        AnalyticsOutbox outbox(file, 10);
        EXPECT_EQ(outbox.waitingEvents(), 0u);
        EXPECT_TRUE(outbox.Append(Row(1)));
        EXPECT_EQ(SeqsOf(outbox.TakeBatch(5, 1 << 20)), (std::vector<int64_t>{1}));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("moved it aside"), std::string::npos) << log.lines()[0];
        int asideFiles = 0;
        // rfind with position 0 tests for a prefix, and each match adds 1.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            asideFiles +=
                entry.path().filename().string().rfind("analytics_outbox.db.corrupt-", 0) == 0;
        EXPECT_EQ(asideFiles, 1);
    }
}

TEST(AnalyticsOutbox, AnEarlierBuildsOutboxKeepsItsEventsAndItsBatchUnderWay) {
    TempDir dir;
    const auto file = dir.path() / "outbox.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The layout earlier builds wrote: no fixed lines, a batch cut before the update.
    const std::string old =
        "CREATE TABLE outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, row TEXT NOT NULL, batch "
        "TEXT, aside INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "INSERT INTO meta VALUES ('install_id', 'old'), ('dropped', '2');"
        "INSERT INTO outbox (row, batch) VALUES ('" +
        Row(1) + "', 'old-1'), ('" + Row(2) + "', 'old-1');INSERT INTO outbox (row) VALUES ('" +
        Row(3) + "');";
    ASSERT_EQ(sqlite3_exec(db, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed first, so that the outbox finds the file complete and free to hold.
    sqlite3_close(db);
    AnalyticsOutbox outbox(file, 10);
    EXPECT_EQ(outbox.installId(), "old");
    EXPECT_EQ(outbox.waitingEvents(), 3u);
    const OutboxBatch batch = outbox.TakeBatch(5, 1 << 20);
    EXPECT_EQ(batch.id, "old-1");
    // Event 3 stays out although five were asked for, because the stored batch was cut without it.
    EXPECT_EQ(SeqsOf(batch), (std::vector<int64_t>{1, 2}));
    // That layout kept no finished lines, so they are made on this first take, with the 2 dropped
    // events recorded in meta. The next check shows that they stay fixed from then on.
    EXPECT_EQ(nlohmann::json::parse(batch.lines[1])["dropped"], 2);
    EXPECT_EQ(outbox.TakeBatch(5, 1 << 20).Body(), batch.Body());
}

TEST(AnalyticsOutbox, RowsGoOutWithTheirPlaceIdsAndCounts) {
    const std::string row = platform::OutboxSink::Row(platform::AnalyticsEvent::Custom("game_over")
                                                          .Add("map", "Adana")
                                                          .Add("car", "Serçe")
                                                          .Add("distance", 1513)
                                                          .Add("amount", 12.0),
                                                      {"session", "1.2.3", "desktop"}, 0);
    const auto out = nlohmann::json::parse(
        AnalyticsOutbox::OutgoingLine(row, 42, "install", "install-40", 7, 3));
    // The library compares numbers by value, so 12 matches 12.0 here. The params entry is a string
    // and has to match character for character, with its 12.0. It repeats the event's own fields,
    // which also stand at the top level.
    const nlohmann::json expected = {
        {"time", "1970-01-01 00:00:00"},
        {"event", "game_over"},
        {"standard", 0},
        {"session_id", "session"},
        {"game_version", "1.2.3"},
        {"platform", "desktop"},
        {"map", "Adana"},
        {"car", "Serçe"},
        {"distance", 1513},
        {"amount", 12},
        {"params", R"({"map":"Adana","car":"Serçe","distance":1513,"amount":12.0})"},
        {"seq", 42},
        {"install_id", "install"},
        {"event_id", "install-42"},
        {"batch_id", "install-40"},
        {"dropped", 7},
        {"set_aside", 3},
    };
    EXPECT_EQ(out, expected);
}
