// The two drives of the upload machine: a thread of its own, and the frame (a browser's), which
// must never wait for a transfer.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/analytics_uploader.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/outbox_sink.h"
#include "platform/net/http_client.h"
#include "support/engine_fixture.h"
#include "support/test_http_server.h"
#include "support/upload_rows.h"

using platform::AnalyticsOutbox;
using platform::AnalyticsUploader;
using Response = TestHttpServer::Response;

namespace {

// What the uploader accepts as delivered: status 200, an empty body and ClickHouse's own header.
// Without the header it could be any proxy's answer, and the batch would be kept.
Response Ack() {
    Response ack(200, "", "text/plain");
    ack.headers = {"X-ClickHouse-Server-Display-Name: test"};
    return ack;
}

std::string Row(int n) {
    return R"({"time":"2026-12-24 10:00:00","event":"e)" + std::to_string(n) + R"("})";
}

// Batches of five and waits of 0.05 to 0.2 seconds let the tests below reach a full batch and
// several retries quickly.
platform::AnalyticsUploadSettings Settings(const std::string& endpoint) {
    platform::AnalyticsUploadSettings settings;
    settings.endpoint = endpoint;
    settings.batchEvents = 5;
    settings.intervalSeconds = 3600;  // only a full batch, a flush or the end send
    settings.retryMinSeconds = 0.05;
    settings.retryMaxSeconds = 0.2;
    return settings;
}

// Polls `condition` (a state, not a time) for up to a generous minute.
template <typename Condition>
bool WaitFor(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is checked before the clock, so one that already holds returns at once. The
    // frame tests run a frame inside it, which makes the polling itself drive the upload.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Reads every request body sent to the path, whatever the answer was. A multiset keeps repeats, so
// an event sent twice shows up twice.
std::multiset<int64_t> SeqsTaken(const TestHttpServer& server, const std::string& path) {
    std::multiset<int64_t> seqs;
    for (const auto& body : server.requestBodies(path))
        for (const auto& row : UploadRows::Of(body)) seqs.insert(row["seq"].get<int64_t>());
    return seqs;
}

}  // namespace

TEST(AnalyticsUploaderThread, SendsAFullBatchAtOnceAndWhatIsLeftWhenTheGameEnds) {
    TempDir dir;
    TestHttpServer server;
    server.Serve("/insert", Ack());
    AnalyticsOutbox outbox(dir.path() / "outbox.db", 100);
    // Declared after the outbox it works on, so it is destroyed first.
    AnalyticsUploader uploader(outbox, Settings(server.Url("/insert")), {},
                               AnalyticsUploader::Drive::WorkerThread);
    for (int i = 1; i <= 7; ++i) {
        outbox.Append(Row(i));
        uploader.Notify();
    }
    ASSERT_TRUE(WaitFor([&] { return uploader.stats().batchesSent == 1; }));
    EXPECT_EQ(outbox.waitingEvents(), 2u);  // not a full batch, and the interval is an hour
    // Sends the two left over without waiting for the interval, within 30 seconds at most. The
    // outbox can then be checked directly, with no polling.
    uploader.Finish(std::chrono::seconds(30));
    EXPECT_EQ(outbox.waitingEvents(), 0u);
    EXPECT_EQ(SeqsTaken(server, "/insert"), (std::multiset<int64_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(AnalyticsUploaderThread, RetriesUntilTheStoreTakesTheBatchThenSendsItOnce) {
    TempDir dir;
    TestHttpServer server;
    // A busy answer says nothing against the events, so the batch has to stay and be tried again.
    server.Serve("/insert", Response(503, "<html>busy</html>", "text/html"));
    AnalyticsOutbox outbox(dir.path() / "outbox.db", 100);
    AnalyticsUploader uploader(outbox, Settings(server.Url("/insert")), {},
                               AnalyticsUploader::Drive::WorkerThread);
    for (int i = 1; i <= 5; ++i) outbox.Append(Row(i));
    uploader.Notify();
    ASSERT_TRUE(WaitFor([&] { return uploader.stats().failures >= 3; }));
    // Several failures have passed and all five events are still waiting, because only an
    // acknowledged batch is removed.
    EXPECT_EQ(outbox.waitingEvents(), 5u);
    const size_t refusedBodies = server.requestBodies("/insert").size();
    server.Serve("/insert", Ack());
    ASSERT_TRUE(WaitFor([&] { return outbox.waitingEvents() == 0; }));
    const auto bodies = server.requestBodies("/insert");
    // Just one more request than the refused ones: once acknowledged, the batch is not sent again.
    ASSERT_EQ(bodies.size(), refusedBodies + 1);
    // Every try was the same batch, byte for byte.
    for (const auto& body : bodies) EXPECT_EQ(body, bodies.front());
}

TEST(AnalyticsUploaderThread, AnEndWhileATransferHangsLeavesItsBatchForTheNextStart) {
    TempDir dir;
    TestHttpServer server;
    Response held = Ack();
    // The server takes the request but keeps its answer back until Release is called.
    held.held = true;
    server.Serve("/insert", held);
    const auto file = dir.path() / "outbox.db";
    std::string sentBody;
    {
        // Both live in this inner scope. Leaving it ends the uploader first and then closes the
        // outbox, which frees the file for the second one.
        AnalyticsOutbox outbox(file, 100);
        AnalyticsUploader uploader(outbox, Settings(server.Url("/insert")), {},
                                   AnalyticsUploader::Drive::WorkerThread);
        for (int i = 1; i <= 5; ++i) outbox.Append(Row(i));
        uploader.Notify();
        // Makes sure the transfer is really out before the scope ends; otherwise the test would
        // only show an end with nothing sent.
        ASSERT_TRUE(WaitFor([&] { return server.requestCount("/insert") == 1; }));
        sentBody = server.lastRequestBody("/insert");
    }  // the game closes; the transfer is cut off
    server.Release();
    server.Serve("/insert", Ack());
    AnalyticsOutbox outbox(file, 100);
    // No answer came, so the batch counts as undelivered, even though the server had received the
    // whole body.
    EXPECT_EQ(outbox.waitingEvents(), 5u);
    AnalyticsUploader uploader(outbox, Settings(server.Url("/insert")), {},
                               AnalyticsUploader::Drive::WorkerThread);
    uploader.Flush();
    ASSERT_TRUE(WaitFor([&] { return outbox.waitingEvents() == 0; }));
    // The second start sends the very same bytes, ids included, so the store has the means to tell
    // a repeat from new events.
    EXPECT_EQ(server.lastRequestBody("/insert"), sentBody);
}

// Drives the upload through the engine's own analytics service, with events logged as the game
// would log them and not as ready-made rows.
class AnalyticsUploaderFrame : public EngineTest {
  protected:
    platform::AnalyticsService& analytics() {
        return engine().Module<platform::AnalyticsService>();
    }
    void Report(int n) {
        analytics().LogEvent(platform::AnalyticsEvent::Custom("e" + std::to_string(n)));
    }
};

TEST_F(AnalyticsUploaderFrame, FramesGoOnWhileATransferIsOutAndItsAnswerIsTakenWhenItComes) {
    TestHttpServer server;
    Response held = Ack();
    held.held = true;
    server.Serve("/insert", held);
    ASSERT_TRUE(
        analytics().StartUpload(Settings(server.Url("/insert")), AnalyticsUploader::Drive::Frame));
    auto& upload = *analytics().upload();
    for (int i = 1; i <= 5; ++i) Report(i);
    // With the frame drive there is no thread behind the upload, so each poll has to run a frame
    // for the request to get out.
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return server.requestCount("/insert") == 1;
    }));
    // The store holds its answer: a frame that waited for it would end only with a time-out.
    const uint64_t framesBefore = engine().time().frameCount;
    // Seven more events while the first five are out. They include another full batch, which still
    // has to wait for the open transfer.
    for (int i = 6; i <= 12; ++i) Report(i);
    Frames(120);
    EXPECT_EQ(engine().time().frameCount, framesBefore + 120);
    EXPECT_EQ(upload.uploader().stats().requests, 1u);  // one transfer out at a time
    EXPECT_EQ(upload.uploader().stats().failures, 0u);
    // Nothing is confirmed yet: the five in flight count as waiting together with the seven new
    // ones.
    EXPECT_EQ(upload.outbox().waitingEvents(), 12u);
    server.Release();
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        // Events 1 to 5 and then 6 to 10 go as full batches, which leaves 11 and 12.
        return upload.uploader().stats().batchesSent == 2;
    }));
    // Two more wait for the interval; the game going out of sight sends them at once.
    EXPECT_EQ(upload.outbox().waitingEvents(), 2u);
    engine().SetApplicationPaused(true);
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return upload.outbox().waitingEvents() == 0;
    }));
    std::multiset<int64_t> all;
    for (int64_t seq = 1; seq <= 12; ++seq) all.insert(seq);
    // Comparing multisets shows both that no event was lost and that none went out twice.
    EXPECT_EQ(SeqsTaken(server, "/insert"), all);
}

TEST_F(AnalyticsUploaderFrame, ADamagedOutboxIsMovedAsideAndUploadsGoOn) {
    // Written before StartUpload, so the service meets the unreadable file when it opens its
    // outbox.
    std::ofstream(m_dataDir.path() / "analytics_outbox.db") << std::string(8192, '\x07');
    TestHttpServer server;
    server.Serve("/insert", Ack());
    ASSERT_TRUE(
        analytics().StartUpload(Settings(server.Url("/insert")), AnalyticsUploader::Drive::Frame));
    for (int i = 1; i <= 5; ++i) Report(i);
    ASSERT_TRUE(WaitFor([&] {
        Frames(1);
        return analytics().upload()->outbox().waitingEvents() == 0;
    }));
    EXPECT_EQ(SeqsTaken(server, "/insert").size(), 5u);
    EXPECT_TRUE(m_log.Contains("moved it aside and started a fresh one"));
}

// The bound of 1000 bytes holds for each of two files: the current log and the one before it,
// which carries the ending .1. Together they stay within 2000.
TEST(JsonLinesSink, ABoundedLogKeepsTheLatestEventsWithinTwiceItsBound) {
    TempDir dir;
    platform::JsonLinesSink log(dir.path() / "log.jsonl", 1000);
    for (int i = 0; i < 200; ++i)
        log.Write(platform::AnalyticsEvent::Custom("event_" + std::to_string(i)));
    const auto size = [&](const char* name) {
        return std::filesystem::file_size(dir.path() / name);
    };
    EXPECT_LE(size("log.jsonl"), 1000u);
    // Nearly full, so the log moves on only when it is close to its bound and does not throw away
    // half-empty files.
    EXPECT_GT(size("log.jsonl.1"), 900u);
    EXPECT_LE(size("log.jsonl.1"), 1000u);
    // Read while the sink is still open, so the newest event must already have reached the file.
    std::ifstream current(dir.path() / "log.jsonl");
    std::string last;
    for (std::string line; std::getline(current, line);) last = line;
    EXPECT_NE(last.find("event_199"), std::string::npos);
}
