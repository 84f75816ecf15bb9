#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/physics/rigidbody2d.h"
#include "screens/garage/modify_ui.h"
#include "screens/menu/menu_ui.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {

// The shown car is still and at `spot` (to within a few centimetres), the way the view framed it.
void ExpectStandingAt(const platform::GameObject& spot) {
    Car* car = CarManager::instance->SelectedCar();
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->transform().position().x, spot.transform().position().x, 0.05f);
    EXPECT_LT(std::abs(car->controller()->rigidbody()->velocity().x), 0.05f);
    EXPECT_LT(std::abs(car->transform().rotation()), 2.0f);
}

}  // namespace

// For a second after the menu's door both the leaving and the arriving car stand in the garage;
// the arriving one must not be pushed out of the view, whichever car it is.
TEST_F(GameTest, EveryCarStandsStillOnItsSpotInTheModificationAreaAndBackInTheGarage) {
    for (auto& car : CarManager::instance->carList) car->SetIsPurchased(true);
    for (size_t index = 0; index < CarManager::instance->carList.size(); ++index) {
        SCOPED_TRACE(CarManager::instance->carList[index]->model);
        MenuUI& menu = *UIController::instance->menu->GetComponent<MenuUI>();
        if (index > 0) menu.NextCar();
        Seconds(1.0);
        // The modification area's car stands on the garage's one turntable, where the menu's
        // did: the menu's car makes way at once and goes a second later.
        EXPECT_EQ(menu.garageRespawnPoint->transform().position(),
                  menu.respawnPoint->transform().position());
        platform::Ref<Car> leaving = CarManager::instance->SelectedCar();
        menu.Modify();
        ASSERT_TRUE(leaving);
        EXPECT_FALSE(leaving->gameObject().activeSelf());
        Seconds(3.0);
        EXPECT_FALSE(leaving) << "gone after the hand-over";
        ExpectStandingAt(*menu.garageRespawnPoint);

        auto* hub = UIController::instance->modify->GetComponent<Tavrino::CarSystem2D::ModifyUI>();
        platform::Ref<Car> back = CarManager::instance->SelectedCar();
        hub->Close();
        EXPECT_FALSE(back->gameObject().activeSelf());
        Seconds(3.0);
        ExpectStandingAt(*hub->menuSpawnPoint);
    }
}
