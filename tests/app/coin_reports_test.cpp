// Every coin is reported once, from wherever it came: over any stretch of play the coins
// reported in, less those reported out, are what the wallet gained.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ads/ad_managers.h"
#include "economy/coin_manager.h"
#include "economy_player.h"
#include "monkey_device.h"
#include "monkey_player.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/engine.h"
#include "platform/core/headless_backend.h"
#include "scenes/game_scenes.h"
#include "services/coin_transaction.h"
#include "services/consent_gate.h"
#include "sim_run.h"
#include "sim_steps.h"
#include "support/engine_fixture.h"
#include "support/game_fixture.h"

namespace {

/// The coin reports of a stretch: the sum in, the sum out, and the coins in by source.
struct CoinReports {
    double in = 0.0;
    double out = 0.0;
    std::map<std::string, double> bySource;

    static CoinReports Of(const platform::RecordingSink& sink, size_t from = 0) {
        CoinReports r;
        const auto& events = sink.events();
        for (size_t i = from; i < events.size(); ++i) {
            const auto& e = events[i];
            if (e.name != "item_acquired" && e.name != "item_spent") continue;
            const double amount = std::get<double>(e.Find("amount")->value);
            if (e.name == "item_acquired") {
                r.in += amount;
                r.bySource[std::get<std::string>(e.Find("transaction_context")->value)] += amount;
            } else {
                r.out += amount;
            }
        }
        return r;
    }
};

/// The soak's player on a fresh install of its own, in this process, with every report kept.
class CoinReportsTest : public ::testing::Test {
  protected:
    CoinReportsTest() {
        platform::EngineOptions options;
        options.dataDir = m_dir.path();
        options.cacheDir = m_dir.path() / "cache";
        options.seed = 11;
        m_engine = std::make_unique<platform::Engine>(
            options, std::make_unique<platform::HeadlessBackend>());
        auto device = std::make_unique<MonkeyDevice>(*m_engine);
        MonkeyDevice& deviceRef = *device;
        m_engine->SetDevice(std::move(device));
        sink = &m_engine->Module<platform::AnalyticsService>().UseRecordingSink();
        GameScenes::Register(m_engine->sceneLoader());
        Quillon::AdMobIntegration::InitializeAdManagers();
        monkey = std::make_unique<MonkeyPlayer>(*m_engine, deviceRef, 11);
    }
    ~CoinReportsTest() override {
        monkey.reset();
        m_engine.reset();
        Quillon::AdMobIntegration::InitializeAdManagers();  // no ad unit outlives the engine
    }

    TempDir m_dir;
    LogCapture m_log;
    std::unique_ptr<platform::Engine> m_engine;
    platform::RecordingSink* sink = nullptr;
    std::unique_ptr<MonkeyPlayer> monkey;
};

}  // namespace

TEST_F(CoinReportsTest, OverAnyStretchOfPlayTheReportsAddUpToTheWalletsChange) {
    MonkeyPlayer::Summary summary;
    // From the fresh install: nothing is reported before consent, and what the install holds
    // when its analytics start is reported as its starting coins.
    monkey->Play(15 * 60.0, summary);
    const int midway = CoinManager::AMOUNT();
    const size_t midwayEvent = sink->events().size();
    const CoinReports first = CoinReports::Of(*sink);
    EXPECT_DOUBLE_EQ(first.in - first.out, midway);
    ASSERT_GT(summary.runs, 0) << summary.ToJson();
    EXPECT_GT(first.out, 0.0) << "purchases happened";

    // A stretch from the middle of play, through runs, restarts and shopping.
    monkey->Play(45 * 60.0, summary);
    const CoinReports second = CoinReports::Of(*sink, midwayEvent);
    EXPECT_DOUBLE_EQ(second.in - second.out, CoinManager::AMOUNT() - midway);

    CoinReports all = CoinReports::Of(*sink);
    std::string sources;
    for (const auto& [source, coins] : all.bySource) sources += source + " ";
    for (const char* source : {"starting_coins", "pickup", "developer"})
        EXPECT_GT(all.bySource[source], 0.0) << source << " among " << sources;
    EXPECT_EQ(all.bySource.count("gameover"), 0u) << "a run's coins are not reported twice";
}

namespace {

/// A player who drives every run to its end with the autopilot, doubles its coins, takes its
/// prizes and shops, from a game already under way.
class EconomyCoinReportsTest : public GameTest {
  protected:
    EconomyCoinReportsTest() {
        SimSteps::UseGameClockAds(engine());
        m_options.doubleCoins = true;
        sink = &engine().Module<platform::AnalyticsService>().UseRecordingSink();
    }
    SimRun::Options m_options;
    platform::RecordingSink* sink = nullptr;
};

}  // namespace

TEST_F(EconomyCoinReportsTest, RunsTheirDoublingPrizesAndPurchasesAddUpToTheWalletsChange) {
    SimSteps::AcceptConsent(engine());
    ASSERT_TRUE(RunUntil([] { return ConsentGate::IsAccepted(); }));
    sink->Clear();
    const int before = CoinManager::AMOUNT();
    CoinManager::Earn(700, CoinTransaction::kDeveloper);  // a first upgrade after the first run
    EconomyPlayer player(engine(), m_options);
    std::FILE* table = std::fopen("/dev/null", "w");
    ASSERT_NE(table, nullptr);
    player.Play(2, table);
    std::fclose(table);
    CoinReports reports = CoinReports::Of(*sink);
    EXPECT_DOUBLE_EQ(reports.in - reports.out, CoinManager::AMOUNT() - before);
    std::string sources;
    for (const auto& [source, coins] : reports.bySource) sources += source + " ";
    for (const char* source : {"pickup", "distance", "trick", "extra_coin", "mission_prize"})
        EXPECT_GT(reports.bySource[source], 0.0) << source << " among " << sources;
    EXPECT_GT(reports.out, 0.0) << "it shopped";
}
