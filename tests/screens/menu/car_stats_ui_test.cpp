/*
 * Selects the cars on sale one by one and checks the bar shares that CarStatsUI reports: a share
 * must equal the car's own figure divided by the highest figure found in the list.
 */
#include "screens/menu/car_stats_ui.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/car_manager.h"
#include "support/game_fixture.h"

TEST_F(GameTest, TheGarageBarsCompareTheCarOnDisplayWithTheBestOnSale) {
    CarManager& cars = *CarManager::instance;
    // With a single car every share would be 1 and the comparison would prove nothing.
    ASSERT_GE(cars.carList.size(), 2u);
    std::array<float, CarSheet::kStats> best{};
    for (const auto& car : cars.carList)
        for (int i = 0; i < CarSheet::kStats; ++i)
            best[i] = std::max(best[i], car->GetComponent<CarSheet>()->figures[i]);
    // The exact == further down holds because the best car's figure is divided by itself: figures
    // 4 and 5 give shares 0.8 and 1.
    std::array<bool, CarSheet::kStats> someoneIsBest{};
    for (size_t index = 0; index < cars.carList.size(); ++index) {
        SCOPED_TRACE(cars.carList[index]->model);
        cars.SetSelectedCarIndex(static_cast<int>(index));
        const auto shares = CarStatsUI::Shares();
        const auto& figures = cars.carList[index]->GetComponent<CarSheet>()->figures;
        for (int i = 0; i < CarSheet::kStats; ++i) {
            EXPECT_GT(figures[i], 0.0f) << CarSheet::kCaptions[i];
            EXPECT_FLOAT_EQ(shares[i], figures[i] / best[i]) << CarSheet::kCaptions[i];
            someoneIsBest[i] = someoneIsBest[i] || shares[i] == 1.0f;
        }
    }
    for (bool full : someoneIsBest)
        EXPECT_TRUE(full) << "the best car of each figure fills its bar";
}
