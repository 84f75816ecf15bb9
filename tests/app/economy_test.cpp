#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "distance_ladder.h"
#include "economy/coin_manager.h"
#include "economy_player.h"
#include "gameplay/calendar_day.h"
#include "gameplay/car_manager.h"
#include "gameplay/daily_course.h"
#include "gameplay/daily_reward.h"
#include "gameplay/daily_spec.h"
#include "gameplay/map_manager.h"
#include "sim_run.h"
#include "sim_steps.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"

namespace {

template <class Group>
void TopOut(Group* group) {
    group->SetCurrentIndex(static_cast<int>(group->elements.size()) - 1);
    group->ApplyUpgrade();
}

}  // namespace

class EconomyTest : public GameTest {
  protected:
    EconomyPlayer& Player() { return m_player; }

    // Shows car `index` in the garage with every upgrade at its last level, or stock.
    void PrepareCar(int index, bool upgraded) {
        m_player.ShowCarForTest(index);
        auto* groups = CarManager::instance->SelectedCar()->modifyManager();
        ASSERT_NE(groups, nullptr);
        if (!upgraded) return;
        TopOut(groups->engineGroup.get());
        TopOut(groups->handlingGroup.get());
        TopOut(groups->airControlGroup.get());
    }

    SimRun::Options m_options;
    EconomyPlayer m_player{engine(), m_options};
};

TEST_F(EconomyTest, ShopsTheCheapestUpgradeFirstThenTheMapThenTheCarAndNeverOverspends) {
    const std::vector<EconomyPlayer::Offer> offers = Player().Offers();
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].kind, EconomyPlayer::Kind::Upgrade);
    EXPECT_EQ(offers[1].kind, EconomyPlayer::Kind::Map);
    EXPECT_EQ(offers[2].kind, EconomyPlayer::Kind::Car);
    auto* groups = CarManager::instance->SelectedCar()->modifyManager();
    const int cheapest =
        std::min({groups->engineGroup->Next()->price, groups->handlingGroup->Next()->price,
                  groups->airControlGroup->Next()->price});
    EXPECT_EQ(offers[0].price, cheapest);

    // Coins relative to the cheapest upgrade on offer at the time (each case buys some).
    const struct {
        const char* name;
        int extra;
    } cases[] = {
        {"nothing affordable", -1},
        {"exactly the cheapest upgrade", 0},
        {"enough for a long shopping trip", 60000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int first = Player().Offers().front().price;
        const int coins = first + c.extra;
        CoinManager::SetAMOUNT(coins);
        const std::vector<EconomyPlayer::Offer> bought = Player().Shop();
        int spent = 0;
        for (const auto& offer : bought) spent += offer.price;
        EXPECT_EQ(CoinManager::AMOUNT(), coins - spent);
        EXPECT_GE(CoinManager::AMOUNT(), 0);
        // It stops only when nothing on offer is affordable any more.
        for (const auto& offer : Player().Offers())
            EXPECT_GT(offer.price, CoinManager::AMOUNT()) << offer.what;
        if (c.extra < 0) {
            EXPECT_TRUE(bought.empty());
        }
        if (!bought.empty()) {
            EXPECT_EQ(bought.front().kind, EconomyPlayer::Kind::Upgrade);
            EXPECT_EQ(bought.front().price, first);
        }
        if (c.extra >= 60000) {
            // Stored as a player's purchases: the map and the car are bought, the car is driven.
            EXPECT_TRUE(MapManager::instance->maps[1]->IsPurchased());
            EXPECT_TRUE(CarManager::instance->carList[1]->IsPurchased());
            EXPECT_GE(Player().DrivenCar(), 1);
            EXPECT_EQ(CarManager::instance->SelectedCarIndex(), Player().DrivenCar());
        }
    }
}

TEST_F(EconomyTest, SkipsAnOfferItCannotAffordForTheNextOne) {
    // A player driving the third car with the second map open: its dearest levels cost more
    // than the last map. Buy the cheap levels until the next upgrade costs more than that map.
    CarManager::instance->carList[1]->SetIsPurchased(true);
    CarManager::instance->carList[2]->SetIsPurchased(true);
    MapManager::instance->maps[1]->SetIsPurchased(true);
    auto offers = Player().Offers();
    for (int guard = 0; guard < 20 && offers[0].kind == EconomyPlayer::Kind::Upgrade &&
                        offers[0].price <= offers[1].price;
         ++guard) {
        CoinManager::SetAMOUNT(offers[0].price);
        ASSERT_EQ(Player().Shop().size(), 1u);
        offers = Player().Offers();
    }
    ASSERT_EQ(offers[1].kind, EconomyPlayer::Kind::Map);
    ASSERT_GT(offers[0].price, offers[1].price) << "no upgrade dearer than the map";
    CoinManager::SetAMOUNT(offers[1].price);
    const auto bought = Player().Shop();
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(bought.front().kind, EconomyPlayer::Kind::Map);
    EXPECT_EQ(CoinManager::AMOUNT(), 0);
}

// Every stock car on every map, driven with care and with the gas held: none reaches a finish,
// and the careful driver gets at least 30 % further, on every map with the same car. Holding the
// gas tips cars over on steep climbs and throws them onto their roofs off the jumps.
TEST_F(EconomyTest,
       OnEveryMapTheCarefulDriverGetsAThirdFurtherThanTheGasHeldAndNoStockCarFinishes) {
    DistanceLadder ladder(engine(), m_options);
    ladder.starts = 1;
    const int cars = static_cast<int>(CarManager::instance->carList.size());
    for (auto& map : MapManager::instance->maps) {
        for (int car = 0; car < cars; ++car) {
            SCOPED_TRACE(map->mapName + ", car " + std::to_string(car));
            const auto careful = ladder.Drive(*map, car, 1, "auto");
            const auto reckless = ladder.Drive(*map, car, 1, "gas");
            EXPECT_NE(careful["end"], "finish") << careful.dump();
            EXPECT_NE(careful["end"], "timeout") << careful.dump();
            EXPECT_GE(careful["distance"].get<double>(), 1.3 * reckless["distance"].get<double>())
                << careful.dump() << "\n"
                << reckless.dump();
        }
    }
}

// Upgrades buy distance: each step of the ladder reaches further, the first car's and the last
// one's, on every map; the last car fully upgraded finishes İstanbul, the longest course.
TEST_F(EconomyTest, EveryUpgradeStepReachesFurtherAndTheBestCarFullyUpgradedFinishesIstanbul) {
    DistanceLadder ladder(engine(), m_options);
    ladder.starts = 1;
    const int last = static_cast<int>(CarManager::instance->carList.size()) - 1;
    for (auto& map : MapManager::instance->maps) {
        for (int car : {0, last}) {
            SCOPED_TRACE(map->mapName + ", car " + std::to_string(car));
            int before = -1;
            for (int level : {1, 3, 5}) {
                const auto report = ladder.Drive(*map, car, level, "auto");
                const int metres = report["distance"].get<int>();
                if (report["end"] != "finish") {
                    EXPECT_GT(metres, before) << report.dump();
                }
                before = metres;
                if (car == last && level == 5 && map->mapName == "İstanbul") {
                    EXPECT_EQ(report["end"], "finish") << report.dump();
                }
            }
        }
    }
}

// A big jump leaves room for a backflip made on purpose: with the air control upgraded, a driver
// who holds the gas over the top and levels out lands flips and drives on.
TEST_F(EconomyTest, ABigJumpLeavesRoomForAFlipMadeOnPurpose) {
    DistanceLadder ladder(engine(), m_options);
    ladder.starts = 1;
    Map* adana = SimSteps::FindMap("Adana");
    ASSERT_NE(adana, nullptr);
    const auto stunt = ladder.Drive(*adana, 0, 5, "flip");
    EXPECT_GE(stunt["flips"].get<int>(), 1) << stunt.dump();
    EXPECT_GT(stunt["distance"].get<int>(), 1500) << stunt.dump();
}

// Every chain's steps rise smoothly: each level costs more than the one before, but never more
// than twice as much (no 250 followed by 2.600).
TEST_F(EconomyTest, UpgradePricesRiseSmoothlyStepByStep) {
    auto check = [](const auto* group, const std::string& what) {
        ASSERT_NE(group, nullptr) << what;
        for (size_t k = 2; k < group->elements.size(); ++k) {
            const double before = group->elements[k - 1]->price, now = group->elements[k]->price;
            EXPECT_GT(now, before * 1.2) << what << " level " << k + 1;
            EXPECT_LE(now, before * 2.0) << what << " level " << k + 1;
        }
    };
    for (auto& car : CarManager::instance->carList) {
        const auto* groups = car->modifyManager();
        ASSERT_NE(groups, nullptr);
        check(groups->engineGroup.get(), car->model + " engine");
        check(groups->handlingGroup.get(), car->model + " handling");
        check(groups->airControlGroup.get(), car->model + " air control");
    }
}

namespace {

// The game on a clock the test moves, from a morning in 2025.
class DailyEconomyTest : public GameTest {
  protected:
    DailyEconomyTest()
        : GameTest([this] {
              auto device = std::make_unique<RecordingDevice>();
              device->localTimeMs = 20'300 * CalendarDay::kMillisecondsPerDay + 9 * 3'600'000LL;
              engine().SetDevice(std::move(device));
          }) {}
    RecordingDevice& Clock() { return dynamic_cast<RecordingDevice&>(engine().device()); }
};

}  // namespace

TEST_F(DailyEconomyTest, APlayerBackEachDayClaimsItsRewardAndFirstDrivesTheCourseOfTheDay) {
    SimRun::Options options;
    options.seconds = 120.0;
    EconomyPlayer player(engine(), options);
    int daysMoved = 0;
    // A new day before every run.
    player.ComeBackDaily(1e-6, [&] {
        ++daysMoved;
        Clock().localTimeMs += CalendarDay::kMillisecondsPerDay;
    });
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    player.Play(3, out);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);

    EXPECT_EQ(daysMoved, 2) << "the first day is today";
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);  // the heading
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NE(line.find(DailyCourse::kName), std::string::npos) << line;
    }
    EXPECT_EQ(MapManager::instance->dailyCourse->ID, DailyCourse::IdOf(CalendarDay::Today()));
    const DailyReward::Calendar calendar = DailyReward::On(CalendarDay::Today());
    EXPECT_FALSE(calendar.waiting);
    EXPECT_EQ(calendar.taken, 3) << "three days in a row";
    const std::vector<int> prizes = DailySpec::Load().prizes;
    const std::string paid = std::to_string(prizes[0] + prizes[1] + prizes[2]) + " coins of daily";
    EXPECT_NE(text.find("days: 3"), std::string::npos) << text;
    EXPECT_NE(text.find(paid), std::string::npos) << text;
}
