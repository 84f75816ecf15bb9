// The game's analytics reach a real ClickHouse on 127.0.0.1: every event of the local log
// arrives once and in order, a kill in the middle of an upload loses and doubles nothing,
// a broken server never holds play back, and nothing leaves before consent.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "hardening/child_game.h"
#include "support/clickhouse_server.h"
#include "support/engine_fixture.h"
#include "support/test_http_server.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// A copy of the game's content whose services.json uploads to `endpoint` with `settings`.
fs::path ContentUploadingTo(const fs::path& dir, const std::string& endpoint,
                            nlohmann::json settings = {}) {
    const fs::path content = dir / "content";
    fs::copy(fs::path(DORVELA_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    nlohmann::json services = nlohmann::json::parse(std::ifstream(content / "services.json"));
    settings["endpoint"] = endpoint;
    services["analytics"].update(settings);
    std::ofstream(content / "services.json") << services.dump(2);
    return content;
}

std::string OutboxValue(const fs::path& dataDir, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2((dataDir / "analytics_outbox.db").c_str(), &db, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

std::string InstallId(const fs::path& dataDir) {
    return OutboxValue(dataDir, "SELECT value FROM meta WHERE key = 'install_id'");
}

// "event params" for each line of the local log, in order.
std::vector<std::string> LocalLog(const fs::path& dataDir) {
    std::vector<std::string> events;
    std::ifstream in(dataDir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::ordered_json::parse(line);
        events.push_back(event["event"].get<std::string>() + " " +
                         event["params"].dump(-1, ' ', false));
    }
    return events;
}

int RunGame(const std::vector<std::string>& args, const fs::path& content,
            std::string* err = nullptr) {
    ChildGame game({args, {"DORVELA_CONTENT_DIR=" + content.string()}});
    const int code = game.Wait();
    if (err) *err = game.err();
    return code;
}

class AnalyticsStoreTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_server = new ClickHouseServer(); }
    static void TearDownTestSuite() {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(server().endpoint().empty()) << server().startError(); }
    const ClickHouseServer& server() const { return *s_server; }

    // "event params" of every row of one install, in the order it was played.
    std::vector<std::string> Rows(const std::string& installId) const {
        std::vector<std::string> rows;
        const std::string answer =
            server().Query("SELECT event, params FROM dorvela.events FINAL WHERE install_id = '" +
                           installId + "' ORDER BY seq FORMAT JSONEachRow");
        for (size_t at = 0; at < answer.size();) {
            const size_t end = answer.find('\n', at);
            const auto row = nlohmann::json::parse(answer.substr(at, end - at));
            rows.push_back(row["event"].get<std::string>() + " " +
                           row["params"].get<std::string>());
            at = end + 1;
        }
        return rows;
    }
    // Rows of the install as stored, before the store folds repeats: duplicate ids, seq gaps.
    std::string Duplicates(const std::string& installId) const {
        return server().Query(
            "SELECT count() - uniqExact(event_id) FROM (SELECT event_id FROM dorvela.events FINAL "
            "WHERE install_id = '" +
            installId + "')");
    }
    // Within each session the events' places follow on without a hole.
    std::string SessionHoles(const std::string& installId) const {
        return server().Query(
            "SELECT sum(last - first + 1 - n) FROM (SELECT max(seq) AS last, min(seq) AS first, "
            "count() AS n FROM dorvela.events FINAL WHERE install_id = '" +
            installId + "' GROUP BY session_id)");
    }

    static ClickHouseServer* s_server;
};

ClickHouseServer* AnalyticsStoreTest::s_server = nullptr;

}  // namespace

TEST_F(AnalyticsStoreTest, SimAndMonkeyRowsEqualTheLocalLogInOrderWithoutDuplicates) {
    TempDir dir;
    const fs::path content =
        ContentUploadingTo(dir.path(), server().endpoint(), {{"batchEvents", 7}});
    const std::vector<std::vector<std::string>> plays = {
        {"sim", "--runs", "3", "--drive", "auto"},
        {"sim", "--monkey", "0.5", "--seed", "5"},
    };
    for (size_t i = 0; i < plays.size(); ++i) {
        const fs::path data = dir.path() / ("data" + std::to_string(i));
        std::vector<std::string> args = plays[i];
        args.insert(args.end(), {"--data-dir", data.string()});
        SCOPED_TRACE(args[1]);
        std::string err;
        ASSERT_EQ(RunGame(args, content, &err), 0) << err;
        const std::string install = InstallId(data);
        ASSERT_FALSE(install.empty());
        const auto local = LocalLog(data);
        EXPECT_GT(local.size(), 10u);
        EXPECT_EQ(Rows(install), local);
        EXPECT_EQ(Duplicates(install), "0\n");
        EXPECT_EQ(SessionHoles(install), "0\n");
        EXPECT_EQ(OutboxValue(data, "SELECT count(*) FROM outbox"), "0");
    }
}

TEST_F(AnalyticsStoreTest, AKillDuringUploadsLosesNothingAndDoublesNothing) {
    TempDir dir;
    // Small batches sent as soon as they fill: a kill lands in or between uploads.
    const fs::path content = ContentUploadingTo(dir.path(), server().endpoint(),
                                                {{"batchEvents", 3}, {"intervalSeconds", 0.05}});
    const fs::path data = dir.path() / "data";
    std::mt19937 random(std::random_device{}());
    const int rounds = 5;
    for (int round = 0; round < rounds; ++round) {
        ChildGame game({{"sim", "--runs", "40", "--drive", "auto", "--data-dir", data.string()},
                        {"DORVELA_CONTENT_DIR=" + content.string()}});
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(100, 1500)(random)));
        game.Kill();
        game.Wait();
    }
    ASSERT_EQ(RunGame({"sim", "--runs", "1", "--data-dir", data.string()}, content), 0);
    const std::string install = InstallId(data);
    EXPECT_EQ(OutboxValue(data, "SELECT count(*) FROM outbox"), "0");
    EXPECT_EQ(Duplicates(install), "0\n");
    EXPECT_EQ(SessionHoles(install), "0\n");
    // Every event the outbox took (its numbers have no holes) is in the store once. The local
    // log is written just before the outbox, so a kill between the two leaves it one ahead.
    const std::string lastSeq =
        OutboxValue(data, "SELECT seq FROM sqlite_sequence WHERE name = 'outbox'");
    EXPECT_EQ(
        server().Query("SELECT count(), max(seq) FROM dorvela.events FINAL WHERE install_id = '" +
                       install + "'"),
        std::to_string(std::stoll(lastSeq)) + "\t" + lastSeq + "\n");
    const auto local = LocalLog(data).size();
    EXPECT_GE(local, std::stoull(lastSeq));
    EXPECT_LE(local, std::stoull(lastSeq) + rounds);
}

TEST_F(AnalyticsStoreTest, TheReportDrawsEveryReadyQueryOfAPlayedGameInOnePicture) {
    TempDir dir;
    const fs::path content = ContentUploadingTo(dir.path(), server().endpoint());
    ASSERT_EQ(RunGame({"sim", "--runs", "2", "--drive", "auto", "--data-dir",
                       (dir.path() / "data").string()},
                      content),
              0);
    const fs::path picture = dir.path() / "report.png";
    // fontconfig keeps its caches for the life of the process, as the art generator knows too.
    const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(DORVELA_SOURCE_DIR) +
                                "/tools/artgen/lsan.supp " + std::string(DORVELA_REPORT_BINARY) +
                                " --endpoint '" + server().endpoint() + "' --out '" +
                                picture.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream png(picture, std::ios::binary);
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    EXPECT_EQ(head[18] * 256 + head[19], 1800);  // the width in the PNG header
    // A query the store refuses makes the report fail rather than draw an empty chart.
    TempDir broken;
    fs::copy(fs::path(DORVELA_SOURCE_DIR) / "tools/analytics/queries", broken.path(),
             fs::copy_options::recursive);
    std::ofstream(broken.path() / "funnel.sql") << "SELECT nonsense FROM nowhere";
    const std::string failing = command + " --queries '" + broken.path().string() + "' 2>'" +
                                (dir.path() / "err").string() + "'";
    EXPECT_NE(std::system(failing.c_str()), 0);
    std::ifstream err(dir.path() / "err");
    std::string reason((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(reason.find("funnel: HTTP status"), std::string::npos) << reason;
}

TEST(AnalyticsUpload, ConsentNeverGivenSendsNoRequestAndKeepsNoOutbox) {
    TempDir dir;
    TestHttpServer store;
    store.Serve("/", {200, ""});
    const fs::path content =
        ContentUploadingTo(dir.path(), store.Url("/?query=INSERT"), {{"intervalSeconds", 0.05}});
    const fs::path data = dir.path() / "data";
    ASSERT_EQ(RunGame({"--headless", "--frames", "600", "--data-dir", data.string()}, content), 0);
    EXPECT_EQ(store.connectionCount(), 0);
    EXPECT_FALSE(fs::exists(data / "analytics_outbox.db"));
    EXPECT_FALSE(fs::exists(data / "analytics.jsonl"));
}

TEST(AnalyticsUpload, PlayGoesOnWhileTheStoreFailsAndTheOutboxStaysWithinItsBound) {
    TempDir dir;
    TestHttpServer store;
    store.Serve("/", {500, "Code: 241. Memory limit exceeded"});
    const fs::path content = ContentUploadingTo(dir.path(), store.Url("/?query=INSERT"),
                                                {{"batchEvents", 3},
                                                 {"intervalSeconds", 0.05},
                                                 {"maxOutboxEvents", 10},
                                                 {"retryMinSeconds", 0.2}});
    const fs::path data = dir.path() / "data";
    const auto start = std::chrono::steady_clock::now();
    ChildGame game({{"sim", "--runs", "3", "--drive", "auto", "--data-dir", data.string()},
                    {"DORVELA_CONTENT_DIR=" + content.string()}});
    ASSERT_EQ(game.Wait(), 0) << game.err();
    EXPECT_EQ(LinesWith(game.out(), "\"end\"").size(), 3u);
    EXPECT_GT(LocalLog(data).size(), 20u);
    EXPECT_EQ(OutboxValue(data, "SELECT count(*) FROM outbox"), "10");
    EXPECT_GT(std::stoi(OutboxValue(data, "SELECT value FROM meta WHERE key = 'dropped'")), 10);
    // Waits that double from at least half of 0.2 s fit about log2(1 + t / 0.1) tries into t
    // seconds, plus the first and the last at the end; a try every 50 ms would be many more.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(store.requestCount("/"), 1);
    EXPECT_LE(store.requestCount("/"), 2 + std::log2(1 + seconds / 0.1)) << seconds << " s";
}
