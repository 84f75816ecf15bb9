/*
 * Drives the missions of a MissionManager through the static MissionCounters. A test sets a
 * counter, asks the mission whether its prize is ready, and calls GivePrize, which pays coins into
 * CoinManager and moves the mission to its next level. Consuming missions also take the level's
 * requirement off their counter. The fixture swaps in a recording analytics sink, so that the
 * events of a payout can be read back in order, and the last test raises PlayNotices to see the
 * counters move by themselves.
 */
#include "missions/mission_manager.h"
#include "missions/mission_counters.h"

#include <gtest/gtest.h>

#include "economy/coin_manager.h"
#include "gameplay/play_notices.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/content/assets.h"
#include "platform/content/content_node.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace {

// Each pair is the required count first and the coins paid second, as in {5, 100}. The order of
// the list is the order in which the levels are played.
std::vector<RequiredValue> Levels(std::initializer_list<std::pair<int, int>> requiredAndPrize) {
    std::vector<RequiredValue> levels;
    for (auto [required, prize] : requiredAndPrize) {
        RequiredValue level;
        level.required = required;
        level.prize = prize;
        levels.push_back(level);
    }
    return levels;
}

// The sink goes in before the manager is created, so whatever is logged from then on is recorded.
class MissionTest : public EngineTest {
  protected:
    MissionTest() {
        m_events = &engine().Module<platform::AnalyticsService>().UseRecordingSink();
        manager = &Make("missions").AddComponent<MissionManager>();
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (auto& e : m_events->events()) names.push_back(e.name);
        return names;
    }
    // Returns the mission by its own type, so callers reach members such as LevelIndex. Name and
    // stored key get the same word, which the payout test looks for as achievement_id.
    template <class M>
    M& Prepare(M& mission, const char* key, std::vector<RequiredValue> levels) {
        mission.name = key;
        mission.prefsKey = key;
        mission.levels = std::move(levels);
        return mission;
    }
    MissionManager* manager;
    platform::RecordingSink* m_events;
};

}  // namespace

TEST_F(MissionTest, ConsumingMissionsCountAfreshFromWhatIsLeft) {
    auto& plays = Prepare(manager->totalGamePlay, "tgp", Levels({{5, 100}, {10, 200}}));
    MissionCounters::SetTotalPlayCount(4);
    EXPECT_FALSE(plays.PrizeIsReady());
    MissionCounters::SetTotalPlayCount(5);
    ASSERT_TRUE(plays.PrizeIsReady());
    plays.GivePrize();
    EXPECT_EQ(MissionCounters::TotalPlayCount(), 0);
    EXPECT_EQ(CoinManager::AMOUNT(), 100);
    EXPECT_EQ(plays.LevelIndex(), 1);
    // The second level asks for 10 plays since the last payout. The 5 already paid for are gone,
    // so 9 is not enough although 14 were made in all.
    MissionCounters::SetTotalPlayCount(9);
    EXPECT_FALSE(plays.PrizeIsReady());

    auto& coins = Prepare(manager->coinCollect, "cc", Levels({{100, 50}}));
    MissionCounters::SetTotalCoin(130);
    coins.GivePrize();
    EXPECT_EQ(MissionCounters::TotalCoin(), 30);  // the excess is kept
}

TEST_F(MissionTest, PurchasedCarsAreTotalsThatPayingNeverReduces) {
    auto& cars = Prepare(manager->purchasedCarCount, "pcc", Levels({{1, 10}, {2, 20}}));
    MissionCounters::SetPurchasedCarCount(1);
    ASSERT_TRUE(cars.PrizeIsReady());
    cars.GivePrize();
    EXPECT_EQ(MissionCounters::PurchasedCarCount(), 1);
    // Payment left the total at 1 and the next level asks for 2, so one more car makes it ready,
    // not two more.
    EXPECT_FALSE(cars.PrizeIsReady());
    MissionCounters::SetPurchasedCarCount(2);
    EXPECT_TRUE(cars.PrizeIsReady());
}

TEST_F(MissionTest, AfterTheLastLevelTheMissionIsCompleteAndNeverReady) {
    auto& fuel = Prepare(manager->collectFuel, "cf", Levels({{1, 10}, {1, 20}}));
    MissionCounters::SetCollectedFuelCount(5);
    fuel.GivePrize();
    fuel.GivePrize();
    // The index was 1 after the first of two payouts in the test above, but the last payout goes
    // straight to 3, past both levels.
    EXPECT_EQ(fuel.LevelIndex(), 3);  // levels.size() + 1
    EXPECT_TRUE(fuel.CompletedAll());
    // Beyond the end, Level() still answers with the last level, so callers have something to
    // show.
    EXPECT_EQ(fuel.Level().prize, 20);
    // The 3 fuel cans left would cover another requirement of 1. It is completion that holds the
    // prize back, not a shortage.
    EXPECT_FALSE(fuel.PrizeIsReady());
    EXPECT_EQ(MissionCounters::CollectedFuelCount(), 3);
}

TEST_F(MissionTest, PayoutsReportStepsThenTheCompletionAndCountCompletedLevels) {
    auto& coins = Prepare(manager->coinCollect, "coin_collect", Levels({{1, 10}, {1, 20}}));
    auto& quiet = Prepare(manager->collectFuel, "quiet", Levels({{1, 10}}));
    // Silences the achievement events of this mission only; its coins and its completed level
    // still count.
    quiet.log = false;
    MissionCounters::SetTotalCoin(10);
    MissionCounters::SetCollectedFuelCount(10);
    coins.GivePrize();
    // The prize itself is the wallet's report; a quiet mission still has its coins reported.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"achievement_step", "item_acquired"}));
    // This pays the last level, so a step and the unlocking come before the coins. The quiet
    // mission then adds nothing but its own item_acquired.
    coins.GivePrize();
    quiet.GivePrize();
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"achievement_step", "item_acquired", "achievement_step",
                                        "achievement_unlocked", "item_acquired", "item_acquired"}));
    // Positions 1, 4 and 5 are the three item_acquired events in the list above.
    for (size_t i : {1u, 4u, 5u})
        EXPECT_EQ(std::get<std::string>(m_events->events()[i].Find("transaction_context")->value),
                  "mission_prize");
    EXPECT_EQ(std::get<double>(m_events->events()[4].Find("amount")->value), 20.0);
    const auto& last = m_events->events()[2];
    EXPECT_EQ(std::get<int32_t>(last.Find("step_index")->value), 2);
    EXPECT_EQ(std::get<std::string>(last.Find("achievement_id")->value), "coin_collect");
    // Two coin levels and one quiet level were paid, so logging has no bearing on this count.
    EXPECT_EQ(MissionCounters::CompletedMissionCount(), 3);

    // Paying a completed-missions level subtracts first, then counts itself.
    auto& complete = Prepare(manager->completeMissionCount, "cmc", Levels({{3, 10}}));
    ASSERT_TRUE(complete.PrizeIsReady());
    complete.GivePrize();
    // 3 completed less the 3 required leaves 0, and this payout adds 1.
    EXPECT_EQ(MissionCounters::CompletedMissionCount(), 1);
}

TEST_F(MissionTest, CountersNeverGoBelowZero) {
    using Setter = void (*)(int);
    using Getter = int (*)();
    // Pairs every setter with its getter, so one loop puts all the counters through the same two
    // checks.
    const std::pair<Setter, Getter> counters[] = {
        {MissionCounters::SetTotalPlayCount, MissionCounters::TotalPlayCount},
        {MissionCounters::SetTotalCoin, MissionCounters::TotalCoin},
        {MissionCounters::SetCollectedFuelCount, MissionCounters::CollectedFuelCount},
        {MissionCounters::SetTotalSessionLength, MissionCounters::TotalSessionLength},
        {MissionCounters::SetPurchasedCarCount, MissionCounters::PurchasedCarCount},
        {MissionCounters::SetCompletedMissionCount, MissionCounters::CompletedMissionCount},
    };
    for (auto [set, get] : counters) {
        set(-4);
        EXPECT_EQ(get(), 0);
        set(7);
        // A negative value leaves no debt behind: after -4 the counter takes 7, not 3.
        EXPECT_EQ(get(), 7);
    }
}

TEST_F(MissionTest, PlayTimeCountsTenSecondsOfGameTimeAtATime) {
    Seconds(9.9);
    EXPECT_EQ(MissionCounters::TotalSessionLength(), 0);
    // 9.9 and 0.2 make 10.1 seconds. Only the whole ten is counted, which is why nothing showed
    // before.
    Seconds(0.2);
    EXPECT_EQ(MissionCounters::TotalSessionLength(), 10);
    platform::Time::SetTimeScale(0.0f);  // paused: no play time
    Seconds(30.0);
    EXPECT_EQ(MissionCounters::TotalSessionLength(), 10);
}

TEST_F(MissionTest, TheFollowMissionIsReadyUntilItsPrizeIsTaken) {
    auto& follow = manager->instagram;
    follow.prefsKey = "follow";
    // No requirement is set and no counter is touched, since readiness here depends only on
    // whether the prize was taken.
    follow.levels = {FollowLevel{}};
    follow.levels[0].prize = 500;
    EXPECT_TRUE(follow.PrizeIsReady());
    EXPECT_TRUE(manager->HasReadyPrizes());
    follow.GivePrize();
    EXPECT_TRUE(follow.Followed());
    EXPECT_FALSE(follow.PrizeIsReady());
    EXPECT_EQ(CoinManager::AMOUNT(), 500);
}

TEST_F(MissionTest, AuthoredMissionsLoadAndNameTheirMaps) {
    auto& adana = Make("Adana").AddComponent<Map>();
    adana.mapName = "Adana";
    adana.ID = "Kq3Ldn8Tva";
    auto& ankara = Make("Ankara").AddComponent<Map>();
    ankara.mapName = "Ankara";
    auto& istanbul = Make("İstanbul").AddComponent<Map>();
    istanbul.mapName = "İstanbul";
    auto& erzurum = Make("Erzurum").AddComponent<Map>();
    erzurum.mapName = "Erzurum";
    // Loads the authored content itself, so a mission naming a map that cannot be resolved fails
    // here.
    auto root = platform::ContentFile::Load(platform::Assets::ContentPath("missions.json"));
    manager->LoadContent(root, {&adana, &ankara, &istanbul, &erzurum});
    EXPECT_EQ(manager->adanaPlayCount.map.get(), &adana);
    EXPECT_EQ(manager->istanbulPlayCount.map.get(), &istanbul);
    EXPECT_EQ(manager->erzurumPlayCount.map.get(), &erzurum);
    EXPECT_FALSE(manager->totalGamePlay.levels.empty());

    // The requirement is read from the loaded level, not written out, so the test holds when the
    // authored numbers change. The count lives on the map itself, and paying uses it up.
    adana.SetTotalPlayCount(manager->adanaPlayCount.Level().required);
    EXPECT_TRUE(manager->adanaPlayCount.PrizeIsReady());
    manager->adanaPlayCount.GivePrize();
    EXPECT_EQ(adana.TotalPlayCount(), 0);

    // With only Ankara on offer, the missions set on the other maps cannot be resolved, and
    // loading throws instead of leaving them without a map.
    EXPECT_THROW(manager->LoadContent(root, {&ankara}), platform::ContentError);
}

// Gameplay raises what happened; the counters are bumped once however many managers listen,
// and a counter that can ready a prize tells whoever listens for the badge.
TEST_F(MissionTest, PlayNoticesBumpTheCountersOnceAndCountersThatReadyPrizesAreAnnounced) {
    // If each manager did the counting, every notice below would be counted twice and the coins
    // would come to 30.
    auto& second = Make("second").AddComponent<MissionManager>();  // a second game's manager
    int announced = 0;
    platform::GameObject& badge = Make("badge");
    // The listener is tied to the badge object, so it goes when the badge is destroyed and needs
    // no removal by hand.
    MissionCounters::Current().progressChanged.Add(badge, [&announced] { ++announced; });
    PlayNotices& play = PlayNotices::Current();
    play.coinsTaken.Fire(5);
    play.coinsTaken.Fire(10);
    play.fuelCanTaken.Fire();
    EXPECT_EQ(announced, 0) << "coins and fuel cans ready no prize on their own";
    play.runEnded.Fire();
    play.mapPlayCountChanged.Fire();
    EXPECT_EQ(MissionCounters::TotalCoin(), 15);
    EXPECT_EQ(MissionCounters::CollectedFuelCount(), 1);
    EXPECT_EQ(MissionCounters::TotalPlayCount(), 1);
    // One announcement for the ended run and one for the changed map count, with two managers
    // alive.
    EXPECT_EQ(announced, 2);
    platform::Object::Destroy(second);
    platform::Object::Destroy(badge);
    // Destruction is deferred, so a frame has to pass before the second manager and the badge are
    // really gone.
    Frames(1);
    play.runEnded.Fire();  // still counted: the counting belongs to the game, not a manager
    EXPECT_EQ(MissionCounters::TotalPlayCount(), 2);
    EXPECT_EQ(announced, 2) << "the badge's listener went with it";
}
