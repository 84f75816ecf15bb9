/*
 * Checks the events that the Analytics functions send, first as typed values in a recording sink
 * and then as the JSON lines of the default file sink. The table test clears the sink, runs one
 * operation and compares name, standard flag and parameters by position. Further tests switch
 * collection off, report with no engine alive, and read the service's switches. AnalyticsTest
 * replaces the sink in its constructor while AnalyticsFileTest keeps the default one, so a test
 * has to pick the fixture that matches where it reads the events.
 */
#include "services/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/recording_sink.h"
#include "support/engine_fixture.h"

namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsValue;

// An expected event: name, standard or custom, and its parameters in order with their types.
struct Expected {
    std::string name;
    bool standard;
    // A vector keeps the parameters in the order written, where a map would sort them by key and
    // hide a change of order.
    std::vector<std::pair<std::string, AnalyticsValue>> params;
};

// The std::string is built explicitly, because under older conversion rules a bare const char*
// could select the variant's bool alternative instead of its string.
AnalyticsValue S(const char* s) {
    return std::string(s);
}
// The parameter type picks the variant's alternative, so I(5) and D(5) hold the same number yet
// compare as different values.
AnalyticsValue I(int32_t v) {
    return v;
}
AnalyticsValue D(double v) {
    return v;
}
AnalyticsValue B(bool v) {
    return v;
}

// The amount is a double here although callers pass whole numbers: CoinSpent("x", 5) must arrive
// as 5.0.
Expected Spent(const char* transaction, double amount) {
    return {"item_spent",
            true,
            {{"currency_type", S("soft")},
             {"transaction_context", S(transaction)},
             {"amount", D(amount)},
             {"item_id", S("coin")}}};
}
// Has the same four parameters as Spent in the same order, so the event name alone tells coins
// gained from coins spent; the amounts in the table are positive for both.
Expected Acquired(const char* transaction, double amount) {
    return {"item_acquired",
            true,
            {{"currency_type", S("soft")},
             {"transaction_context", S(transaction)},
             {"amount", D(amount)},
             {"item_id", S("coin")}}};
}

// The call is stored as a function so that it runs inside the loop, after the sink has been
// cleared. The operation name serves only to label a failure.
struct Case {
    const char* operation;
    std::function<void()> call;
    std::vector<Expected> events;
};

class AnalyticsTest : public EngineTest {
  protected:
    // The reference member has to be bound in the initialiser list, which also puts the recording
    // sink in place before a test body reports anything.
    AnalyticsTest() : sink(engine().Module<platform::AnalyticsService>().UseRecordingSink()) {}
    platform::RecordingSink& sink;
};

TEST_F(AnalyticsTest, EveryOperationSendsItsEventsWithKeysInOrderAndTyped) {
    // The lists follow the order of the event, not of the call: LogAchivementStep takes the name
    // first but sends step_index first. Where an operation sends two events, the custom one comes
    // before the standard one.
    const std::vector<Case> cases = {
        {"LogGameStart",
         [] { Analytics::LogGameStart("Dağ Yolu"); },
         {{"level_start", true, {{"level_name", S("Dağ Yolu")}}}}},
        {"LogGameOver",
         [] { Analytics::LogGameOver("Dağ Yolu", "Kartal", 1234, 0); },
         {{"game_over",
           false,
           {{"map", S("Dağ Yolu")},
            {"car", S("Kartal")},
            {"distance", I(1234)},
            {"earned_coin", I(0)}}},
          // The run's coins were reported by the wallet as they came in: no coin event here.
          {"level_fail", true, {{"level_name", S("Dağ Yolu")}}}}},
        {"LogGameComplete",
         [] { Analytics::LogGameComplete("Çöl", "Kartal", 900); },
         {{"game_complete", false, {{"map", S("Çöl")}, {"car", S("Kartal")}, {"distance", I(900)}}},
          {"level_complete", true, {{"level_name", S("Çöl")}}}}},
        {"LogScreen",
         [] { Analytics::LogScreen("Menu"); },
         {{"screen_visit", true, {{"screen_name", S("Menu")}}}}},
        {"LogAchivementStep",
         [] { Analytics::LogAchivementStep("Yakıt", 2); },
         {{"achievement_step", true, {{"step_index", I(2)}, {"achievement_id", S("Yakıt")}}}}},
        {"LogAchivementComplete",
         [] { Analytics::LogAchivementComplete("Yakıt"); },
         {{"achievement_unlocked", true, {{"achievement_id", S("Yakıt")}}}}},
        {"LogRewardedAdOffer",
         [] { Analytics::LogRewardedAdOffer(); },
         {{"ad_offer", true, {{"rewarded", B(true)}}}}},
        {"LogRewardedAdStart",
         [] { Analytics::LogRewardedAdStart(); },
         {{"ad_start", true, {{"rewarded", B(true)}}}}},
        {"LogRewardedAdComplete",
         [] { Analytics::LogRewardedAdComplete(); },
         {{"ad_complete", true, {{"rewarded", B(true)}}}}},
        {"CoinAcquired",
         [] { Analytics::CoinAcquired(AcquisitionType::Soft, "free_coin", 1000); },
         {Acquired("free_coin", 1000.0)}},
        {"CoinSpent", [] { Analytics::CoinSpent("x", 5); }, {Spent("x", 5.0)}},
        {"LogPurchaseMap",
         [] { Analytics::LogPurchaseMap("Şehir", 5000); },
         {{"map_purchase", false, {{"map", S("Şehir")}, {"price", I(5000)}}}}},
        {"LogPurchaseCar",
         [] { Analytics::LogPurchaseCar("Kartal", 7500); },
         {{"car_purchase", false, {{"car", S("Kartal")}, {"price", I(7500)}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Drops what the previous case sent, so the count and the indices below refer to this call
        // alone.
        sink.Clear();
        c.call();
        // An ASSERT is needed, since the loop indexes the recorded events by the expected count
        // and would read past the end of a shorter list. The same holds for the parameters further
        // down.
        ASSERT_EQ(sink.events().size(), c.events.size());
        for (size_t i = 0; i < c.events.size(); ++i) {
            const AnalyticsEvent& got = sink.events()[i];
            const Expected& want = c.events[i];
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.standard, want.standard) << got.name;
            ASSERT_EQ(got.params.size(), want.params.size()) << got.name;
            for (size_t k = 0; k < want.params.size(); ++k) {
                EXPECT_EQ(got.params[k].key, want.params[k].first) << got.name;
                // Comparing the alternative first gives a wrong type its own message. The value
                // check below would fail as well, because variants with different alternatives are
                // never equal, but it would not say why.
                EXPECT_EQ(got.params[k].value.index(), want.params[k].second.index())
                    << got.name << "." << want.params[k].first << " has the wrong type";
                EXPECT_EQ(got.params[k].value, want.params[k].second)
                    << got.name << "." << want.params[k].first;
            }
        }
    }
}

TEST_F(AnalyticsTest, CollectionOffSendsNothingAndReportsStillReturn) {
    auto& service = engine().Module<platform::AnalyticsService>();
    service.SetAnalyticsCollectionEnabled(false);
    Analytics::LogGameOver("m", "c", 1, 2);
    Analytics::LogPurchaseCar("c", 3);
    EXPECT_TRUE(sink.events().empty());
    // With collection on, the two calls above would have sent three events. Finding just one after
    // LogScreen shows that they were dropped and not held back for later.
    service.SetAnalyticsCollectionEnabled(true);
    Analytics::LogScreen("Menu");
    EXPECT_EQ(sink.events().size(), 1u);
}

// A plain TEST has no fixture behind it, so no engine has been created when the report is made.
TEST(AnalyticsNoEngine, ReportsWithoutARunningEngineDoNotThrow) {
    LogCapture log;
    EXPECT_NO_THROW(Analytics::LogGameStart("m"));
}

class AnalyticsFileTest : public EngineTest {
  protected:
    // Reads the file afresh on each call. A missing file gives an empty list, just as an empty
    // file does, so a test that cares about the difference has to ask the file system. The engine
    // is still running at this point, so a line is seen only if the sink has already passed it on
    // to the file.
    std::vector<std::string> Lines() const {
        std::ifstream in(m_dataDir.path() / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(AnalyticsFileTest, TheDefaultSinkAppendsOrderedTypedJsonLinesInTheDataDir) {
    Analytics::LogGameOver("Dağ Yolu", "Kartal", 120, 35);
    Analytics::CoinAcquired(AcquisitionType::Soft, "pickup", 35);
    const auto lines = Lines();
    // The game over report gives two lines and the coin report one. The count is asserted because
    // the checks below index all three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(
        lines[0],
        R"({"event":"game_over","standard":false,"params":{"map":"Dağ Yolu","car":"Kartal","distance":120,"earned_coin":35}})");
    EXPECT_EQ(lines[1],
              R"({"event":"level_fail","standard":true,"params":{"level_name":"Dağ Yolu"}})");
    // The amount is written as 35.0 while earned_coin above is 35, so the double and the integer
    // stay apart in the file too.
    EXPECT_EQ(
        lines[2],
        R"({"event":"item_acquired","standard":true,"params":{"currency_type":"soft","transaction_context":"pickup","amount":35.0,"item_id":"coin"}})");
}

TEST_F(AnalyticsFileTest, CollectionOffWritesNothingToTheFile) {
    engine().Module<platform::AnalyticsService>().SetAnalyticsCollectionEnabled(false);
    Analytics::LogScreen("Menu");
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(m_dataDir.path() / "analytics.jsonl"));
}

TEST(AnalyticsSwitches, DeviceStatsAndPerformanceAreSwitchesOfTheirOwn) {
    // Made directly and without the fixture's data directory, which is why the service ends up
    // with no sink.
    platform::Engine engine;
    auto& service = engine.Module<platform::AnalyticsService>();
    EXPECT_TRUE(service.analyticsCollectionEnabled());
    service.SetDeviceStatsEnabled(false);
    service.SetPerformanceReportingEnabled(false);
    EXPECT_FALSE(service.deviceStatsEnabled());
    EXPECT_FALSE(service.performanceReportingEnabled());
    // Collection must still be on after the other two switches have gone off.
    EXPECT_TRUE(service.analyticsCollectionEnabled());
    EXPECT_EQ(service.sink(), nullptr) << "no data dir, no file";
}

}  // namespace
