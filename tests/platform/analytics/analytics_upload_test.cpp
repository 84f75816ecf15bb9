/*
 * Follows analytics events from a bounded on-disk outbox to an HTTP server. The first test drives
 * the outbox alone: rows are appended, taken as a batch, then confirmed or set aside, with the
 * file reopened in between. The second checks the JSON that a stored row becomes when it is sent.
 * The last runs an uploader against a local server through five kinds of fault, then unpacks the
 * gzip bodies that arrived after recovery and compares their sequence numbers and batch ids.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/analytics_uploader.h"
#include "platform/analytics/gzip_encoding.h"
#include "platform/analytics/outbox_sink.h"
#include "support/engine_fixture.h"
#include "support/test_http_server.h"

using platform::AnalyticsOutbox;
using platform::AnalyticsUploader;
using platform::AnalyticsUploadSettings;
using Response = TestHttpServer::Response;

namespace {

std::string Gunzip(const std::string& data) {
    z_stream stream{};
    // 15 is the largest window and the added 16 makes zlib expect a gzip wrapper, so a bare zlib
    // stream is rejected too.
    inflateInit2(&stream, 15 + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char buffer[4096];
    int code = Z_OK;
    // inflate gives Z_OK while it makes progress, so output above 4096 bytes takes several rounds.
    // Input cut short ends in Z_BUF_ERROR and damaged input in Z_DATA_ERROR; both leave the loop
    // and yield the marker text.
    while (code == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        code = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return code == Z_STREAM_END ? out : "<not gzip>";
}

// Unpacks a request body and parses it line by line. The marker for a body that is not gzip is no
// JSON either, so parsing it throws and fails the test.
std::vector<nlohmann::json> RowsOf(const std::string& gzipBody) {
    std::vector<nlohmann::json> rows;
    const std::string text = Gunzip(gzipBody);
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        rows.push_back(nlohmann::json::parse(text.substr(at, end - at)));
        // Steps past the newline: for "{}\n{}\n" the position goes 0, 3, 6 and the loop ends at
        // size 6.
        at = end + 1;
    }
    return rows;
}

std::string Row(int n) {
    return R"({"time":"2026-12-24 10:00:00","event":"e)" + std::to_string(n) + R"("})";
}

// Polls every 10 ms until the condition holds or the time is up. The condition is tested before
// the clock, so one that already holds returns true without sleeping.
template <typename Condition>
bool WaitFor(Condition condition, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

TEST(AnalyticsOutbox, KeepsOrderAndBatchesAcrossARestartAndDropsTheOldestBeyondItsBound) {
    TempDir dir;
    const auto file = dir.path() / "outbox.db";
    std::string installId;
    std::string firstBatch;
    {
        // The inner scope closes this outbox before the same file is opened again below, which
        // stands for a restart with batch 1 to 4 still unanswered.
        AnalyticsOutbox outbox(file, 8);
        installId = outbox.installId();
        EXPECT_EQ(installId.size(), 32u);
        for (int i = 1; i <= 6; ++i) ASSERT_TRUE(outbox.Append(Row(i)));
        // A cap of 1 MiB is far above four short rows, so here only the event count limits the
        // batch.
        const auto batch = outbox.TakeBatch(4, 1 << 20);
        ASSERT_EQ(batch.seqs, (std::vector<int64_t>{1, 2, 3, 4}));
        firstBatch = batch.id;
        // Asked again before an answer, it is the same batch, not the next events.
        EXPECT_EQ(outbox.TakeBatch(4, 1 << 20).id, firstBatch);
    }
    AnalyticsOutbox outbox(file, 8);
    EXPECT_EQ(outbox.installId(), installId);
    EXPECT_EQ(outbox.waitingEvents(), 6u);
    const auto again = outbox.TakeBatch(4, 1 << 20);
    EXPECT_EQ(again.id, firstBatch);
    EXPECT_EQ(again.rows.front(), Row(1));
    // Confirming ends events 1 to 4 for good, which is why the next batch starts at 5.
    outbox.Confirm(again);
    // A byte cap smaller than two rows still lets one through.
    const auto small = outbox.TakeBatch(4, Row(5).size() + 2);
    EXPECT_EQ(small.seqs, (std::vector<int64_t>{5}));
    // A set-aside event no longer waits to be sent but still counts as held, so only event 6 is
    // waiting afterwards.
    outbox.SetAside(small);
    EXPECT_EQ(outbox.waitingEvents(), 1u);
    EXPECT_EQ(outbox.TakeBatch(4, 1 << 20).seqs, (std::vector<int64_t>{6}));
    // Past the bound the oldest go, set-aside ones first since they are older.
    for (int i = 7; i <= 16; ++i) ASSERT_TRUE(outbox.Append(Row(i)));
    // Held before trimming are 5 (set aside), 6 and the ten new ones, 12 in all. The bound of 8
    // pushes out 5, 6, 7 and 8, hence four dropped.
    EXPECT_EQ(outbox.heldEvents(), 8u);
    EXPECT_EQ(outbox.droppedEvents(), 4u);
    EXPECT_EQ(AnalyticsOutbox(file.string() + "-other", 8).installId() == installId, false);
}

TEST(AnalyticsUploader, RowsGoOutWithTheirPlaceIdsAndTheDroppedCount) {
    const std::string row = platform::OutboxSink::Row(platform::AnalyticsEvent::Custom("game_over")
                                                          .Add("map", "Adana")
                                                          .Add("car", "Serçe")
                                                          .Add("distance", 1513)
                                                          .Add("amount", 12.0),
                                                      {"session", "1.2.3", "desktop"}, 0);
    // The arguments after the row are its sequence number, install id, batch id and dropped count.
    // The event id is built from the install id and the sequence number, giving install-42, while
    // the batch id passes through as given.
    const auto out =
        nlohmann::json::parse(AnalyticsUploader::OutgoingRow(row, 42, "install", "install-40", 7));
    EXPECT_EQ(out["time"], "1970-01-01 00:00:00");
    EXPECT_EQ(out["event"], "game_over");
    EXPECT_EQ(out["standard"], 0);
    EXPECT_EQ(out["session_id"], "session");
    EXPECT_EQ(out["game_version"], "1.2.3");
    EXPECT_EQ(out["platform"], "desktop");
    EXPECT_EQ(out["map"], "Adana");
    EXPECT_EQ(out["car"], "Serçe");
    EXPECT_EQ(out["distance"], 1513);
    EXPECT_EQ(out["amount"], 12);
    // The parameters are sent twice: as fields of their own and as one JSON text in the order they
    // were added. The text is compared exactly, so the double must stay 12.0 here, while the field
    // above compares by numeric value.
    EXPECT_EQ(out["params"], R"({"map":"Adana","car":"Serçe","distance":1513,"amount":12.0})");
    EXPECT_EQ(out["seq"], 42);
    EXPECT_EQ(out["install_id"], "install");
    EXPECT_EQ(out["event_id"], "install-42");
    EXPECT_EQ(out["batch_id"], "install-40");
    EXPECT_EQ(out["dropped"], 7);
    EXPECT_EQ(Gunzip(*platform::GzipEncoding::Compress("abc\nabc\n")), "abc\nabc\n");
}

namespace {

// Quick batches and short waits, so a fault and its recovery fit in a few seconds.
AnalyticsUploadSettings QuickSettings(const std::string& endpoint) {
    AnalyticsUploadSettings settings;
    settings.endpoint = endpoint;
    settings.batchEvents = 5;
    settings.intervalSeconds = 0.05;
    settings.retryMinSeconds = 0.1;
    settings.retryMaxSeconds = 0.4;
    settings.maxOutboxEvents = 100;
    return settings;
}

platform::HttpLimits QuickLimits() {
    platform::HttpLimits limits;
    // Shorter than the 1500 given to the slow case, so its 200 comes too late and has to count as
    // a failure.
    limits.totalTimeoutMs = 500;
    limits.lowSpeedSeconds = 1;
    return limits;
}

Response Garbage() {
    Response response;
    response.rawReply = "\x16\x03\x01 this is no HTTP at all\r\n\r\n";
    return response;
}

}  // namespace

TEST(AnalyticsUploader, EveryFaultIsWaitedOutAndEachEventArrivesOnceItIsBack) {
    struct Case {
        const char* name;
        Response fault;
        bool serverDown;
        bool setAside;  // a refusal: its batch never goes again
    };
    // The first four faults must leave the batch waiting for a retry; only the 400 takes it out of
    // the queue.
    const Case cases[] = {
        {"server down", {}, true, false},
        {"500", {500, "Code: 999. Broken"}, false, false},
        {"slow", {200, "", "text/plain", 1500}, false, false},
        {"garbage", Garbage(), false, false},
        {"400", {400, "Code: 27. Cannot parse input"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        LogCapture log;
        auto server = std::make_unique<TestHttpServer>();
        // The port is noted while the server lives, so a new server can take the same one later
        // and the uploader's endpoint stays valid.
        const int port = server->port();
        const std::string endpoint = server->Url("/insert?query=INSERT");
        server->Serve("/insert", c.fault);
        if (c.serverDown) server.reset();
        // Declared before the uploader that drains it, so it is destroyed after it, even when an
        // ASSERT leaves the test early.
        AnalyticsOutbox outbox(dir.path() / "outbox.db", 100);
        auto uploading =
            std::make_unique<AnalyticsUploader>(outbox, QuickSettings(endpoint), QuickLimits());
        AnalyticsUploader& uploader = *uploading;
        // One full batch meets the fault; the rest are reported once the server is back.
        for (int i = 1; i <= 5; ++i) outbox.Append(Row(i));
        uploader.Notify();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const auto during = uploader.stats();
        if (c.setAside) {
            EXPECT_EQ(during.refused, 1u);
        } else {
            // Backoff: a retry every 50 ms would make 30 tries; doubling from 0.1 s to 0.4 s with
            // jitter makes at most about eight.
            EXPECT_GE(during.failures, 2u);
            EXPECT_LE(during.requests, 9u);
            EXPECT_EQ(outbox.waitingEvents(), 5u);
        }
        if (!server) server = std::make_unique<TestHttpServer>(port);
        // Bodies from the failed attempts are in the server's list as well; counting them first
        // lets the check below skip them.
        const size_t before = server->requestBodies("/insert").size();
        server->Serve("/insert", {200, ""});
        for (int i = 6; i <= 12; ++i) outbox.Append(Row(i));
        uploader.Flush();
        ASSERT_TRUE(WaitFor([&] { return outbox.waitingEvents() == 0; }, 5));
        // Maps each sequence number to the batch ids it arrived under. A batch sent twice under
        // the same id still counts once, but an event that moved to another batch would show two
        // ids.
        std::map<int64_t, std::set<std::string>> batchesOfEvent;
        const auto bodies = server->requestBodies("/insert");
        for (size_t i = before; i < bodies.size(); ++i)
            for (const auto& row : RowsOf(bodies[i]))
                batchesOfEvent[row["seq"]].insert(row["batch_id"]);
        // After a refusal events 1 to 5 never come again, leaving 6 to 12, so 13 - 6 = 7 events;
        // otherwise all 12 arrive.
        const int64_t first = c.setAside ? 6 : 1;
        // The size is checked before the loop, because operator[] there adds an empty entry for a
        // missing event.
        EXPECT_EQ(batchesOfEvent.size(), static_cast<size_t>(13 - first));
        for (int64_t seq = first; seq <= 12; ++seq)
            EXPECT_EQ(batchesOfEvent[seq].size(), 1u) << seq;
        uploading.reset();  // the log is read once its thread has gone
        const auto refusals = std::count_if(
            log.lines().begin(), log.lines().end(),
            [](const std::string& line) { return line.find("refused") != std::string::npos; });
        EXPECT_EQ(refusals, c.setAside ? 1 : 0);
    }
}
