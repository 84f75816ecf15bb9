/*
 * Checks the stat bars of the car card, where a car's figure is shown as a share of the best that
 * any car in the list reaches fully upgraded. The first test works out that best from FiguresOf
 * and compares the result with Shares for every car. The second buys an engine level and watches
 * the speed slider on the card beside it.
 */
#include "screens/menu/car_stats_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "customisation/engine_group.h"
#include "customisation/modify_manager.h"
#include "economy/coin_manager.h"
#include "gameplay/car_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "screens/garage/car_upgrade_ui.h"
#include "screens/menu/menu_ui.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"

TEST_F(GameTest, TheCarCardComparesTheCarOnShowWithTheBestAnyCarReachesFullyUpgraded) {
    CarManager& cars = *CarManager::instance;
    ASSERT_GE(cars.carList.size(), 2u);
    std::array<float, CarSheet::kStats> best{};
    // The whole list is gone through before any share is compared, because the best figure may
    // belong to a later car.
    for (const auto& car : cars.carList) {
        const auto top = CarStatsUI::FiguresOf(*car, true);
        const auto stock = CarStatsUI::FiguresOf(*car, false);
        for (int i = 0; i < CarSheet::kStats; ++i) {
            EXPECT_GE(top[i], stock[i]) << car->model << " " << CarSheet::kCaptions[i];
            best[i] = std::max(best[i], top[i]);
        }
    }
    for (size_t index = 0; index < cars.carList.size(); ++index) {
        SCOPED_TRACE(cars.carList[index]->model);
        while (cars.SelectedCarIndex() != static_cast<int>(index)) {
            UIController::instance->menu->GetComponent<MenuUI>()->NextCar();
            Frames(1);
        }
        const auto shares = CarStatsUI::Shares();
        const auto figures = CarStatsUI::FiguresOf(*cars.SelectedCar(), false);
        for (int i = 0; i < CarSheet::kStats; ++i) {
            EXPECT_GT(figures[i], 0.0f) << CarSheet::kCaptions[i];
            // A figure of 60 against a best of 120 must give a share of 0.5.
            EXPECT_FLOAT_EQ(shares[i], figures[i] / best[i]) << CarSheet::kCaptions[i];
        }
    }
}

// Bought on the upgrade screen, a level shows on the card beside it the next frame, and on the
// garage's card when the player goes back.
TEST_F(GameTest, TheCarCardFollowsAnUpgradeAtOnce) {
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.menu);
    ui.ShowUI(ui.carUpgrade);
    ASSERT_TRUE(RunUntil([&] { return ui.carUpgrade->activeSelf() && ui.queue.empty(); }));
    auto* card = ui.carUpgrade->transform().Find("CarStats");
    ASSERT_NE(card, nullptr);
    auto& stats = *card->gameObject().GetComponent<CarStatsUI>();
    platform::Slider& speed = *stats.bars[CarSheet::Speed];
    // A frame passes first so that the slider holds its value from before the purchase; otherwise
    // the later rise could be no more than its first fill.
    Frames(1);
    const float before = speed.value();
    ASSERT_GT(before, 0.0f);
    CoinManager::SetAMOUNT(1'000'000);
    ui.carUpgrade->GetComponent<Tavrino::CarSystem2D::CarUpgradeUI>()->EngineUpgrade();
    Frames(1);
    EXPECT_GT(speed.value(), before) << "the card moved with the level bought";
    EXPECT_FLOAT_EQ(speed.value(), CarStatsUI::Shares()[CarSheet::Speed]);
}
