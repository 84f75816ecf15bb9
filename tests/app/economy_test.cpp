#include <gtest/gtest.h>

#include <algorithm>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "economy/coin_manager.h"
#include "economy_player.h"
#include "gameplay/car_manager.h"
#include "gameplay/map_manager.h"
#include "sim_run.h"
#include "sim_steps.h"
#include "support/game_fixture.h"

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
    // Buy the car's cheap levels until the next upgrade costs more than the first locked map.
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

// The tuning targets, played through the real run flow with the autopilot.
TEST_F(EconomyTest, AutopilotResultsHoldTheTuningTargets) {
    const struct {
        int car;
        bool upgraded;
        const char* map;
        float minShare;  // of the course length
        bool finishes;
    } cases[] = {
        {0, false, "Adana", 0.4f, false},
        {0, false, "İstanbul", 0.0f, false},
        {0, true, "Adana", 1.0f, true},
        {0, true, "Ankara", 1.0f, true},
        // İstanbul wants upgrades: the second car gets a long way stock, and home once upgraded.
        {1, false, "İstanbul", 0.5f, false},
        {1, true, "İstanbul", 1.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " car " + std::to_string(c.car) +
                     (c.upgraded ? " upgraded" : " stock"));
        PrepareCar(c.car, c.upgraded);
        Map* map = SimSteps::FindMap(c.map);
        ASSERT_NE(map, nullptr);
        auto report = SimRun(engine(), m_options, *map, -1).Play();
        const std::string end = report["end"];
        EXPECT_EQ(end == "finish", c.finishes) << report.dump();
        EXPECT_NE(end, "timeout") << report.dump();
        EXPECT_GE(report["distance"].get<float>(),
                  c.minShare * report["course_length"].get<float>() - 5.0f)
            << report.dump();
        EXPECT_GE(report["game_seconds"].get<double>(), 30.0) << report.dump();
        EXPECT_LE(report["game_seconds"].get<double>(), 300.0) << report.dump();
    }
}

// Flips come from overdoing it: gas held over the crests throws some stock car onto its roof,
// while the autopilot, which eases off and lands level, brings every stock car through Adana.
TEST_F(EconomyTest, GasHeldFlipsAStockCarWhereTheAutopilotDoesNot) {
    Map* map = SimSteps::FindMap("Adana");
    ASSERT_NE(map, nullptr);
    const int cars = static_cast<int>(CarManager::instance->carList.size());
    int gasFlips = 0;
    for (int car = 0; car < cars; ++car) {
        SCOPED_TRACE("car " + std::to_string(car));
        PrepareCar(car, false);
        m_options.drive = "auto";
        auto careful = SimRun(engine(), m_options, *map, -1).Play();
        EXPECT_TRUE(careful["end"] == "finish" || careful["end"] == "fuel") << careful.dump();
        m_options.drive = "gas";
        auto reckless = SimRun(engine(), m_options, *map, -1).Play();
        EXPECT_NE(reckless["end"], "timeout") << reckless.dump();
        if (reckless["end"] == "flipped") {
            ++gasFlips;
            // Overdoing it costs distance against the careful run.
            EXPECT_LT(reckless["distance"].get<int>(), careful["distance"].get<int>())
                << reckless.dump();
        }
    }
    EXPECT_GE(gasFlips, 1);
}
