// Every "altın eksik" line and every dimmed price button follows the wallet at once, by whatever
// route the coins come or go, without the screen being opened again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "gameplay/scene_one_fixture.h"
#include "missions/mission_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/garage/car_upgrade_ui.h"
#include "screens/menu/bargain_ui.h"
#include "screens/menu/menu_ui.h"
#include "ui/popup_ui.h"

using Tavrino::CarSystem2D::CarUpgradeUI;

namespace {

class MissingCoinsTest : public SceneOneTest {
  protected:
    MenuUI& menu() { return *ui().menu->GetComponent<MenuUI>(); }
    CarUpgradeUI& upgrades() { return *ui().carUpgrade->GetComponent<CarUpgradeUI>(); }

    /// The garage's price button and its line say what the car on display still needs.
    void ExpectGarageFollows() {
        Car* car = CarManager::instance->SelectedCar();
        ASSERT_FALSE(car->IsPurchased());
        const std::string want = CoinManager::MissingText(car->price);
        EXPECT_EQ(menu().missingCoins->text, want);
        const bool dimmed =
            menu().buy->GetComponent<platform::Image>()->color != platform::Color::white();
        EXPECT_EQ(dimmed, !want.empty());
    }
    /// Every row of the upgrade screen says what its next level still needs.
    void ExpectUpgradesFollow() {
        auto* mods = upgrades().modifyManager.get();
        ASSERT_NE(mods, nullptr);
        const std::pair<CarUpgradeUI::UpgradeItem*, int> rows[] = {
            {&upgrades().engine, mods->engineGroup->Next()->price},
            {&upgrades().handling, mods->handlingGroup->Next()->price},
            {&upgrades().airControl, mods->airControlGroup->Next()->price}};
        for (auto [row, price] : rows) {
            const std::string want = CoinManager::MissingText(price);
            EXPECT_EQ(row->missing->text, want) << price;
            EXPECT_EQ(row->buyFace->color != platform::Color::white(), !want.empty()) << price;
        }
    }

    /// A popup button by its label, pressed as a finger would.
    void PressPopup(const std::string& label) {
        ASSERT_TRUE(RunUntil([&] { return Tavrino::PopupUI::instance->IsShowed(); }));
        ASSERT_TRUE(RunUntil([&] { return Settled(); }));
        for (auto& copy : Tavrino::PopupUI::instance->buttons)
            if (copy && copy->GetComponentInChildren<platform::Text>(true)->text == label) {
                ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(*copy)) << label;
                return;
            }
        FAIL() << "no popup button " << label;
    }
    /// Short of coins, the buy at `path` of `screen` offers free coins; the ad is watched.
    void FreeCoinsFrom(platform::GameObject& screen, std::string_view path) {
        fake.CompleteLoad(fake.LastLoad(platform::AdFormat::Rewarded));
        Frames(1);
        ASSERT_TRUE(Tap(screen, path));
        PressPopup("ÜCRETSİZ ALTIN");
        ASSERT_TRUE(RunUntil([&] { return !Tavrino::PopupUI::instance->IsShowed(); }));
        const int before = CoinManager::AMOUNT();
        const platform::AdId ad = fake.LastLoad(platform::AdFormat::Rewarded);
        fake.Reward(ad, "coins", 1);
        Frames(1);
        ASSERT_EQ(CoinManager::AMOUNT(), before + 1000);
        fake.Close(ad);
    }
};

}  // namespace

// A car on display is bought only by pressing its own price, so the garage meets a purchase on
// the upgrade screen below; the refund comes with the offer that follows a car's purchase.
TEST_F(MissingCoinsTest, TheGarageFollowsFreeCoinsAPrizeAndARefund) {
    CoinManager::SetAMOUNT(100);
    ASSERT_TRUE(Tap(*ui().menu, "Next"));  // a car still to buy
    ExpectGarageFollows();
    ASSERT_NE(menu().missingCoins->text, "");

    SCOPED_TRACE("free coins, with the garage up under the popup");
    FreeCoinsFrom(*ui().menu, "Buy");
    ExpectGarageFollows();

    SCOPED_TRACE("a prize, taken while the garage is hidden: right before it is shown again");
    ui().HideUI(ui().menu);
    ASSERT_TRUE(RunUntil([&] { return !ui().menu->activeSelf() && Settled(); }));
    MissionManager::instance->instagram.GivePrize();
    ExpectGarageFollows();
    ui().ShowUI(ui().menu);
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().menu) && Settled(); }));

    SCOPED_TRACE("the refund of the offer after a purchase");
    BargainUI& bargain = *ui().bargainUI;
    bargain.Show(1800, 10, 5, 5.0f);  // as the garage opens it after a car is bought
    ASSERT_TRUE(RunUntil([&] { return TakesInput(bargain.gameObject()) && Settled(); }));
    // The player's taps have raised the discount to the top as the time runs out.
    bargain.started = true;
    bargain.sliderValue = 10.0f;
    bargain.time = 0.001f;
    Frames(1);
    ASSERT_TRUE(bargain.accept->gameObject().activeSelf());
    const int before = CoinManager::AMOUNT();
    ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(bargain.accept->gameObject()));
    Frames(1);
    ASSERT_GT(CoinManager::AMOUNT(), before) << "refunded";
    ExpectGarageFollows();
}

TEST_F(MissingCoinsTest, EveryUpgradeRowFollowsFreeCoinsAPrizeAndAPurchase) {
    CoinManager::SetAMOUNT(0);
    ASSERT_TRUE(Tap(*ui().menu, "CarUpgrade"));
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().carUpgrade) && Settled(); }));
    ExpectUpgradesFollow();

    SCOPED_TRACE("free coins");
    FreeCoinsFrom(*ui().carUpgrade, "Upgrades/Engine/Buy");
    ExpectUpgradesFollow();

    SCOPED_TRACE("a prize");
    MissionManager::instance->instagram.GivePrize();
    ExpectUpgradesFollow();

    SCOPED_TRACE("a purchase on one row");
    auto* engineLevels = upgrades().modifyManager->engineGroup.get();
    CoinManager::SetAMOUNT(engineLevels->Next()->price);
    ExpectUpgradesFollow();
    ASSERT_TRUE(Tap(*ui().carUpgrade, "Upgrades/Engine/Buy"));
    EXPECT_EQ(CoinManager::AMOUNT(), 0) << "bought";
    ExpectUpgradesFollow();
}
