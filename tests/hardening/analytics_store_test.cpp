// The game's analytics reach a real ClickHouse on 127.0.0.1, started here with its ZooKeeper: every
// event of the local log arrives once and in order, counted right without FINAL; each answer the
// store gives is read for what it means; kills in the middle of uploads through a proxy that
// loses answers, and a replica stopped and started under load, lose and double nothing; a broken
// store never holds play back; nothing leaves before consent; the coins add up.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "hardening/child_game.h"
#include "support/clickhouse_server.h"
#include "support/engine_fixture.h"
#include "support/lossy_proxy.h"
#include "support/test_http_server.h"
#include "support/upload_machine_rig.h"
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

std::string DatabaseValue(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

std::string OutboxValue(const fs::path& dataDir, const std::string& sql) {
    return DatabaseValue(dataDir / "analytics_outbox.db", sql);
}

std::string InstallId(const fs::path& dataDir) {
    return OutboxValue(dataDir, "SELECT value FROM meta WHERE key = 'install_id'");
}

// Events the outbox has ever taken: its numbers have no holes.
long long EventsTaken(const fs::path& dataDir) {
    return std::stoll(
        "0" + OutboxValue(dataDir, "SELECT seq FROM sqlite_sequence WHERE name = 'outbox'"));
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
            std::string* out = nullptr) {
    ChildGame game({args, {"DORVELA_CONTENT_DIR=" + content.string()}});
    const int code = game.Wait();
    if (out) *out = game.out() + game.err();
    return code;
}

// Starts the game on `data` until its outbox is empty: what a killed game left goes at the next
// start, within the two seconds an ending game gives its last upload.
void DrainOutbox(const fs::path& data, const fs::path& content) {
    for (int start = 0; start < 10 && OutboxValue(data, "SELECT count(*) FROM outbox") != "0";
         ++start)
        RunGame({"--headless", "--frames", "120", "--data-dir", data.string()}, content);
}

// Reads one number from a store's answer.
long long Number(const std::string& answer) {
    return answer.empty() ? 0 : std::stoll(answer);
}

/// Checks on one install's rows in a store, without FINAL.
class InstallRows {
  public:
    InstallRows(const ClickHouseServer& store, std::string install)
        : m_store(store), m_install(std::move(install)) {}

    long long count() const { return Number(Query("SELECT count()")); }
    long long duplicates() const { return Number(Query("SELECT count() - uniqExact(event_id)")); }
    // Within each session the events' places follow on without a hole.
    long long holes() const {
        return Number(m_store.Query(
            "SELECT sum(last - first + 1 - n) FROM (SELECT max(seq) AS last, min(seq) AS first, "
            "count() AS n FROM dorvela.events WHERE install_id = '" +
            m_install + "' GROUP BY session_id)"));
    }
    // "event params" of every row, in the order it was played.
    std::vector<std::string> events() const {
        std::vector<std::string> rows;
        const std::string answer =
            Query("SELECT event, params ORDER BY seq FORMAT JSONEachRow", false);
        for (size_t at = 0; at < answer.size();) {
            const size_t end = answer.find('\n', at);
            const auto row = nlohmann::json::parse(answer.substr(at, end - at));
            rows.push_back(row["event"].get<std::string>() + " " +
                           row["params"].get<std::string>());
            at = end + 1;
        }
        return rows;
    }
    std::string Query(const std::string& select, bool plain = true) const {
        const std::string where = " FROM dorvela.events WHERE install_id = '" + m_install + "'";
        if (plain) return m_store.Query(select + where);
        const size_t order = select.find(" ORDER BY");
        return m_store.Query(select.substr(0, order) + where + select.substr(order));
    }

  private:
    const ClickHouseServer& m_store;
    std::string m_install;
};

class AnalyticsStoreTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_store = new ClickHouseServer(); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(store().endpoint().empty()) << store().startError(); }
    static const ClickHouseServer& store() { return *s_store; }

    static ClickHouseServer* s_store;
};

ClickHouseServer* AnalyticsStoreTest::s_store = nullptr;

}  // namespace

TEST_F(AnalyticsStoreTest, SimAndMonkeyRowsEqualTheLocalLogInOrderOnceEachWithTheServersTime) {
    TempDir dir;
    const fs::path content =
        ContentUploadingTo(dir.path(), store().endpoint(), {{"batchEvents", 40}});
    const std::vector<std::vector<std::string>> plays = {
        {"sim", "--runs", "3", "--drive", "auto"},
        {"sim", "--monkey", "0.5", "--seed", "5"},
    };
    for (size_t i = 0; i < plays.size(); ++i) {
        const fs::path data = dir.path() / ("data" + std::to_string(i));
        std::vector<std::string> args = plays[i];
        args.insert(args.end(), {"--data-dir", data.string()});
        SCOPED_TRACE(args[1]);
        std::string out;
        ASSERT_EQ(RunGame(args, content, &out), 0) << out;
        // What a game closing gives no time for goes at its next start.
        DrainOutbox(data, content);
        const InstallRows rows(store(), InstallId(data));
        const auto local = LocalLog(data);
        EXPECT_GT(local.size(), 10u);
        EXPECT_EQ(rows.events(), local);
        EXPECT_EQ(rows.count(), static_cast<long long>(local.size()));
        EXPECT_EQ(rows.duplicates(), 0);
        EXPECT_EQ(rows.holes(), 0);
        // Stamped by the store when it took them, within the time this test ran.
        EXPECT_EQ(Number(rows.Query("SELECT countIf(received < now() - 3600 OR received > now())")),
                  0);
        EXPECT_EQ(OutboxValue(data, "SELECT count(*) FROM outbox"), "0");
    }
}

TEST_F(AnalyticsStoreTest, EachAnswerOfTheStoreIsReadForWhatItMeans) {
    struct Case {
        const char* name;
        std::string endpoint;
        std::function<std::string(int)> row;  // the stored row of event n (1..10)
        std::string mend;                     // SQL that puts the store right, if any
        size_t keptAtFirst;                   // of the first five events
        double wait;                          // the next try's wait, seconds (-1: any backoff)
        std::string table;                    // where the rows end up
        long long arrived;
        uint64_t setAside;
    };
    const auto plain = [](int n) {
        return R"({"time":"2026-12-24 10:00:00","event":"e)" + std::to_string(n) + R"("})";
    };
    const auto withBadRow = [plain](int n) {
        return n != 3 ? plain(n) : R"({"time":"2026-12-24 10:00:00","event":"e3","bogus":1})";
    };
    const auto withBadValue = [plain](int n) {
        return n != 4 ? plain(n)
                      : R"({"time":"2026-12-24 10:00:00","event":"e4","distance":"far"})";
    };
    const auto wrongClock = [](int n) {
        return R"({"time":"2107-01-01 00:00:00","event":"e)" + std::to_string(n) + R"("})";
    };
    const std::string base = store().Address(1);
    const std::string proxy = store().StartProxy();
    const std::string late =
        base + "?user=dorvela_game&query=INSERT%20INTO%20dorvela.late%20FORMAT%20JSONEachRow";
    const Case cases[] = {
        {"acknowledged", store().endpoint(), plain, "", 0, 0, "dorvela.events", 10, 0},
        {"acknowledged through the proxy", proxy, plain, "", 0, 0, "dorvela.events", 10, 0},
        // The proxy keeps its own query: a client's is no way to run SQL.
        {"through the proxy with a query of the client's own",
         proxy + "?query=DROP%20TABLE%20dorvela.events_local", plain, "", 0, 0, "dorvela.events",
         10, 0},
        {"no table yet, then made", late, plain,
         "CREATE TABLE dorvela.late AS dorvela.events_in_local ENGINE = MergeTree ORDER BY seq", 5,
         UploadMachineRig::kRetryMax, "dorvela.late", 10, 0},
        {"an unknown user",
         base + "?user=nobody&query=INSERT%20INTO%20dorvela.events_in%20FORMAT%20JSONEachRow",
         plain, "", 5, UploadMachineRig::kRetryMax, "", 0, 0},
        {"a row with a field the table has not", store().endpoint(), withBadRow, "", 0, 0,
         "dorvela.events", 9, 1},
        {"a value its column cannot take", store().endpoint(), withBadValue, "", 0, 0,
         "dorvela.events", 9, 1},
        {"a device clock far off", store().endpoint(), wrongClock, "", 0, 0, "dorvela.events", 10,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadMachineRig rig(c.endpoint);
        for (int n = 1; n <= 5; ++n) rig.outbox().Append(c.row(n));
        ASSERT_GE(rig.Pump(), 1);
        EXPECT_EQ(rig.outbox().waitingEvents(), c.keptAtFirst);
        EXPECT_EQ(rig.machine().retryDelaySeconds(), c.wait);
        if (!c.mend.empty()) store().Query(c.mend);
        for (int n = 6; n <= 10; ++n) rig.outbox().Append(c.row(n));
        if (c.table.empty()) {
            rig.Advance(UploadMachineRig::kRetryMax);
            rig.Pump();
            EXPECT_EQ(rig.outbox().waitingEvents(), 10u);  // kept while the setup is wrong
            continue;
        }
        rig.Drain();
        EXPECT_EQ(rig.outbox().waitingEvents(), 0u);
        EXPECT_EQ(rig.outbox().setAsideEvents(), c.setAside);
        const std::string install = "install_id = '" + rig.outbox().installId() + "'";
        EXPECT_EQ(Number(store().Query("SELECT count() FROM " + c.table + " WHERE " + install)),
                  c.arrived);
        if (c.table != "dorvela.events") continue;
        // Rows cut after a refusal say how many were set aside; the server's day is the
        // partition whatever the device's clock says.
        EXPECT_EQ(store().Query("SELECT max(set_aside), countIf(toDate(received) != today()) FROM "
                                "dorvela.events WHERE " +
                                install),
                  std::to_string(c.setAside) + "\t0\n");
    }
}

TEST_F(AnalyticsStoreTest, TheReportDrawsEveryReadyQueryOfAPlayedGameInOnePicture) {
    TempDir dir;
    const fs::path content = ContentUploadingTo(dir.path(), store().endpoint());
    ASSERT_EQ(RunGame({"sim", "--runs", "2", "--drive", "auto", "--data-dir",
                       (dir.path() / "data").string()},
                      content),
              0);
    const fs::path picture = dir.path() / "report.png";
    // fontconfig keeps its caches for the life of the process, as the art generator knows too.
    const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(DORVELA_SOURCE_DIR) +
                                "/tools/artgen/lsan.supp " + std::string(DORVELA_REPORT_BINARY) +
                                " --endpoint '" + store().Address(1) + "' --out '" +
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
    // Batches are cut only when full (no interval comes round during the test), so the one under
    // way holds three events however slowly a busy machine plays.
    const fs::path content = ContentUploadingTo(dir.path(), store.Url("/?query=INSERT"),
                                                {{"batchEvents", 3},
                                                 {"intervalSeconds", 3600},
                                                 {"maxOutboxEvents", 10},
                                                 {"retryMinSeconds", 0.2}});
    const fs::path data = dir.path() / "data";
    const auto start = std::chrono::steady_clock::now();
    ChildGame game({{"sim", "--runs", "3", "--drive", "auto", "--data-dir", data.string()},
                    {"DORVELA_CONTENT_DIR=" + content.string()}});
    ASSERT_EQ(game.Wait(), 0) << game.err();
    EXPECT_EQ(LinesWith(game.out(), "\"end\"").size(), 3u);
    EXPECT_GT(LocalLog(data).size(), 20u);
    // The bound holds; the batch under way (three events) is never what gives way.
    EXPECT_EQ(OutboxValue(data, "SELECT count(*) FROM outbox"), "10");
    EXPECT_EQ(OutboxValue(data, "SELECT count(*) FROM outbox WHERE batch IS NOT NULL"), "3");
    EXPECT_GT(std::stoi(OutboxValue(data, "SELECT value FROM meta WHERE key = 'dropped'")), 10);
    // Waits that double from at least half of 0.2 s fit about log2(1 + t / 0.1) tries into t
    // seconds, plus the first and the last at the end; a try every 50 ms would be many more.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(store.requestCount("/"), 1);
    EXPECT_LE(store.requestCount("/"), 2 + std::log2(1 + seconds / 0.1)) << seconds << " s";
}

// Every coin the wallet gained or lost in an hour of random play is in the store once: what was
// acquired (the coins an install held when its analytics started among it) less what was spent
// is what the wallet holds at the end, and the report's coins panel reads the same.
TEST(AnalyticsCoins, AMonkeyHoursItemsAcquiredLessSpentAreTheWallet) {
    ClickHouseServer store;
    ASSERT_FALSE(store.endpoint().empty()) << store.startError();
    TempDir dir;
    const fs::path content = ContentUploadingTo(dir.path(), store.endpoint());
    const fs::path data = dir.path() / "data";
    ChildGame game({{"sim", "--monkey", "1", "--seed", "17", "--data-dir", data.string()},
                    {"DORVELA_CONTENT_DIR=" + content.string()}});
    ASSERT_EQ(game.Wait(), 0) << game.err();
    const long long wallet = std::stoll(
        "0" + DatabaseValue(data / "settings.db", "SELECT value FROM prefs WHERE key = 'coin'"));
    const InstallRows rows(store, InstallId(data));
    ASSERT_EQ(rows.count(), static_cast<long long>(LocalLog(data).size()));
    const long long net = Number(rows.Query(
        "SELECT sumIf(amount, event = 'item_acquired') - sumIf(amount, event = 'item_spent')"));
    EXPECT_GT(net, 0);
    EXPECT_EQ(net, wallet);
    std::ifstream coins(fs::path(DORVELA_SOURCE_DIR) / "tools/analytics/queries/coins.sql");
    const std::string panel((std::istreambuf_iterator<char>(coins)), {});
    EXPECT_EQ(Number(store.Query("SELECT sum(earned) - sum(spent) FROM (" + panel + ")")), wallet);
}

namespace {

class AnalyticsClusterTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_store = new ClickHouseServer(2, 2); }
    static void TearDownTestSuite() {
        delete s_store;
        s_store = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(store().endpoint().empty()) << store().startError(); }
    static const ClickHouseServer& store() { return *s_store; }

    static ClickHouseServer* s_store;
};

ClickHouseServer* AnalyticsClusterTest::s_store = nullptr;

int HttpPort(const std::string& url) {
    const size_t colon = url.find(':', url.find("://") + 3);
    return std::stoi(url.substr(colon + 1));
}

}  // namespace

TEST_F(AnalyticsClusterTest, TwentyKillsDuringUploadsThroughAProxyThatLosesAnswersDoubleNothing) {
    TempDir dir;
    LossyProxy proxy(HttpPort(store().endpoint()));
    proxy.SetDelay(std::chrono::milliseconds(30));
    proxy.LoseEvery(3);
    const fs::path content = ContentUploadingTo(dir.path(), proxy.Through(store().endpoint()),
                                                {{"batchEvents", 3},
                                                 {"intervalSeconds", 0.05},
                                                 {"retryMinSeconds", 0.05},
                                                 {"retryMaxSeconds", 0.5}});
    const fs::path data = dir.path() / "data";
    const int kills = 20;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(round);
        // Half the kills come while the store has not seen the batch, half once it has taken it
        // and its answer is on the way back; the held request goes on after the kill.
        proxy.SetHold(round % 2 ? LossyProxy::Hold::BeforeStore : LossyProxy::Hold::AfterStore);
        ChildGame game({{"sim", "--runs", "40", "--drive", "auto", "--data-dir", data.string()},
                        {"DORVELA_CONTENT_DIR=" + content.string()}});
        ASSERT_TRUE(proxy.WaitUntilHeld(std::chrono::seconds(120)));
        game.Kill();
        game.Wait();
        proxy.Release();
    }
    EXPECT_GT(proxy.answersLost(), 0);
    proxy.LoseEvery(0);
    DrainOutbox(data, content);
    ASSERT_EQ(OutboxValue(data, "SELECT count(*) FROM outbox"), "0");
    store().SyncReplicas();
    const InstallRows rows(store(), InstallId(data));
    EXPECT_EQ(rows.count(), EventsTaken(data));
    EXPECT_EQ(rows.duplicates(), 0);
    EXPECT_EQ(rows.holes(), 0);
    // The local log is written just before the outbox, so a kill between the two leaves the log
    // one ahead; otherwise the store holds the log's events, in order.
    const auto local = LocalLog(data);
    const auto stored = rows.events();
    ASSERT_LE(stored.size(), local.size());
    EXPECT_LE(local.size(), stored.size() + kills);
    size_t matched = 0;
    for (size_t at = 0; matched < stored.size() && at < local.size(); ++at)
        if (local[at] == stored[matched]) ++matched;
    EXPECT_EQ(matched, stored.size());
}

TEST_F(AnalyticsClusterTest, AReplicaStoppedAndStartedUnderLoadLosesAndDoublesNothing) {
    TempDir dir;
    const fs::path content = ContentUploadingTo(dir.path(), store().endpoint(),
                                                {{"batchEvents", 20},
                                                 {"intervalSeconds", 0.2},
                                                 {"retryMinSeconds", 0.2},
                                                 {"retryMaxSeconds", 2}});
    const int clients = 6;
    std::vector<std::unique_ptr<ChildGame>> games;
    const auto data = [&](int i) { return dir.path() / ("client" + std::to_string(i)); };
    for (int i = 0; i < clients; ++i)
        games.push_back(std::make_unique<ChildGame>(
            ChildGame::Options{{"sim", "--monkey", "1", "--seed", std::to_string(100 + i),
                                "--data-dir", data(i).string()},
                               {"DORVELA_CONTENT_DIR=" + content.string()}}));
    const long long before = Number(store().Query("SELECT count() FROM dorvela.events"));
    const auto stored = [&] {
        return Number(store().Query("SELECT count() FROM dorvela.events")) - before;
    };
    const auto anyRunning = [&] {
        return std::any_of(games.begin(), games.end(), [](auto& game) { return game->Running(); });
    };
    const auto waitUntil = [&](const std::function<bool()>& condition) {
        while (!condition() && anyRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    waitUntil([&] { return stored() >= 200; });
    store().StopNode(3);  // shard 2's first replica
    const long long whileDown = stored();
    waitUntil([&] { return stored() >= whileDown + 400; });
    store().StartNode(3);
    for (auto& game : games) EXPECT_EQ(game->Wait(), 0) << game->err();
    long long taken = 0;
    for (int i = 0; i < clients; ++i) {
        DrainOutbox(data(i), content);
        taken += EventsTaken(data(i));
    }
    store().SyncReplicas();
    EXPECT_EQ(stored(), taken);
    for (int i = 0; i < clients; ++i) {
        SCOPED_TRACE(i);
        const InstallRows rows(store(), InstallId(data(i)));
        EXPECT_EQ(rows.count(), EventsTaken(data(i)));
        EXPECT_EQ(rows.duplicates(), 0);
    }
    // Each shard's replicas hold the same rows, the one that was down included.
    const auto local = [&](int node) {
        return Number(store().Query("SELECT count() FROM dorvela.events_local", node));
    };
    EXPECT_EQ(local(1), local(2));
    EXPECT_EQ(local(3), local(4));
    EXPECT_EQ(local(1) + local(3), before + taken);
}
