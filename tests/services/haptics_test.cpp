/*
 * Checks which moments of the game make the device vibrate, and with which pattern, by reading the
 * list kept by a recording device. Each test starts from a real action, such as a tap, a coin
 * picked up, an engine bought or a car dropped on the course, and compares the list with the
 * pattern Haptics gives for that kind. The list keeps growing through a test, so it is cleared
 * before a step whose vibrations are compared as a whole. The purchase and the coin share one
 * balance, which is why their order in the test matters.
 */
#include "services/haptics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "customisation/engine_group.h"
#include "customisation/modify_manager.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/landing_feel.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/garage/car_upgrade_ui.h"
#include "screens/side/settings_ui.h"
#include "shot_showcase.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {

using Pattern = std::vector<int>;

class HapticsTest : public GameTest {
  protected:
    HapticsTest() {
        auto recording = std::make_unique<RecordingDevice>();
        // Taken before the move, after which `recording` is null and the engine owns the device.
        device = recording.get();
        engine().SetDevice(std::move(recording));
    }
    // Takes a path below the settings screen. It reports failure through its result, so an
    // ASSERT_TRUE in the caller stops the test itself and not just this helper.
    bool Tap(const char* path) {
        auto* control = UIController::instance->settings->transform().Find(path);
        if (!control || !engine().Module<platform::UISystem>().TapControl(control->gameObject()))
            return false;
        Frames(1);
        return true;
    }
    /// Opens the garage's upgrade screen and taps the engine row's buy button with just enough
    /// coins for the next level.
    void BuyTheNextEngine() {
        UIController& ui = *UIController::instance;
        ui.HideUI(ui.menu);
        ui.ShowUI(ui.carUpgrade);
        Seconds(1.0);
        Tavrino::CarSystem2D::EngineGroup& engines =
            *CarManager::instance->SelectedCar()->modifyManager()->engineGroup;
        // There has to be a level above the current one, since the next index is read without a
        // check. With exactly its price in hand, a balance of 0 afterwards proves that the
        // purchase went through.
        CoinManager::SetAMOUNT(engines.elements[engines.CurrentIndex() + 1]->price);
        for (auto* b : ui.carUpgrade->GetComponentsInChildren<platform::Button>(true)) {
            platform::GameObject& o = b->gameObject();
            // The button's own name does not say which row it belongs to, so the parent must be
            // the engine row as well.
            if (o.name() == "Buy" && o.parent() && o.parent()->name() == "Engine") {
                ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(o));
            }
        }
        Frames(2);
        ASSERT_EQ(CoinManager::AMOUNT(), 0) << "the engine was bought";
    }
    RecordingDevice* device;
};

TEST_F(HapticsTest, TheSwitchIsStoredOnByDefaultAndReadsAsItIsOnTheSettingsScreen) {
    EXPECT_TRUE(Haptics::IsOn());
    ASSERT_TRUE(RunUntil(ShotShowcase::ShowAny("settings", engine())));
    auto* label =
        UIController::instance->settings->GetComponent<SettingsUI>()->vibrationLabel.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, SettingsUI::kOn);

    // The switch's face says the same as its word: green while on, slate while off.
    SettingsUI& settings = *UIController::instance->settings->GetComponent<SettingsUI>();
    // Runs a frame first, so the switch can put on its new sprite before it is read. The cast
    // relies on the target graphic being an Image and gives null for any other type.
    auto face = [&] {
        Frames(1);
        return dynamic_cast<platform::Image*>(settings.vibrationSwitch->targetGraphic.get())
            ->sprite;
    };
    EXPECT_EQ(face(), settings.switchOn.rest);

    ASSERT_TRUE(Tap("Panel/Vibration/Toggle"));
    EXPECT_FALSE(Haptics::IsOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(platform::Settings::GetInt("vibration", -1), 0);
    EXPECT_EQ(label->text, SettingsUI::kOff);
    EXPECT_EQ(face(), settings.switchOff.rest);
    EXPECT_NE(settings.switchOff.rest, settings.switchOn.rest);
    EXPECT_TRUE(device->vibrations.empty()) << "switched off, it does not buzz";

    ASSERT_TRUE(Tap("Panel/Vibration/Toggle"));
    EXPECT_TRUE(Haptics::IsOn());
    EXPECT_EQ(label->text, SettingsUI::kOn);
    EXPECT_EQ(face(), settings.switchOn.rest);
    EXPECT_EQ(device->vibrations.size(), 1u) << "switched on, one buzz shows it works";
}

TEST_F(HapticsTest, CoinsTakenAndPurchasesBuzzOnlyWhileTheSwitchIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Haptics::SetIsOn(on);
        // Cleared after the switch is set, so a vibration caused by setting it is not counted.
        device->vibrations.clear();
        CoinManager::SetAMOUNT(500);
        CoinManager::SetAMOUNT(200);  // coins taken away without a purchase
        EXPECT_TRUE(device->vibrations.empty()) << "only a purchase buzzes, not any spending";
        BuyTheNextEngine();
        const std::vector<Pattern> purchase = {Haptics::PatternOf(Haptics::Kind::Purchase)};
        // The whole list is compared, so raising the balance to the price and spending it again
        // may add nothing besides the one purchase pattern. With the switch off the list must be
        // empty.
        EXPECT_EQ(device->vibrations, on ? purchase : std::vector<Pattern>{});
        UIController::instance->HideUI(UIController::instance->carUpgrade);

        device->vibrations.clear();
        StartRun(AddMap(ShortMap(120.0f)));
        ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
        Pedal(-1.0f);
        // The purchase left the balance at 0, so the first amount above 0 means that a coin has
        // been taken on the course.
        ASSERT_TRUE(RunUntil([] { return CoinManager::AMOUNT() > 0; }, 30.0));
        Pedal(0.0f);
        const Pattern coin = Haptics::PatternOf(Haptics::Kind::Coin);
        // Only the coin pattern is counted, because driving may set off other vibrations. The wait
        // stops at the first gain, hence one and not more.
        EXPECT_EQ(std::count(device->vibrations.begin(), device->vibrations.end(), coin),
                  on ? 1 : 0);
        // Ends the run, so the second round can open the garage and start a map of its own.
        GamePlayManager::instance->ClearLevel();
        Frames(2);
    }
}

TEST_F(HapticsTest, AHardLandingBuzzesOnceASoftOneDoesNot) {
    StartRun(AddMap(ShortMap(400.0f)));
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
    Tavrino::CarSystem2D::CarController2D* drive =
        CarManager::instance->SelectedCar()->controller();
    ASSERT_NE(drive, nullptr);
    auto* feel = GamePlayManager::instance->instantiatedMap->GetComponent<LandingFeel>();
    ASSERT_NE(feel, nullptr);
    struct Case {
        float height;
        int expectedLandings;
    };
    // Dropped from `height` metres over the course: 1 m lands softly, 12 m hard.
    for (Case c : {Case{1.0f, 0}, Case{12.0f, 1}}) {
        SCOPED_TRACE(c.height);
        ASSERT_TRUE(RunUntil([drive] { return drive->WheelsIsGrounded(); }, 10.0));
        // The car gets 30 frames to come to rest before the list is cleared and the count is read,
        // so its arrival at the start or the end of the previous drop is not taken for this
        // landing.
        Frames(30);
        device->vibrations.clear();
        const int before = feel->HardLandings();
        platform::Transform& car = CarManager::instance->SelectedCar()->transform();
        car.SetPosition(car.position() + platform::Vector2{0.0f, c.height});
        drive->Stop();
        // The wheels must first be seen off the ground. Without this wait, the grounded state from
        // before the lift could end the next wait at once, before the car has fallen.
        ASSERT_TRUE(RunUntil([drive] { return !drive->WheelsIsGrounded(); }, 2.0));
        ASSERT_TRUE(RunUntil([drive] { return drive->WheelsIsGrounded(); }, 10.0));
        // The extra frames let the car bounce and settle, so a second thud from the same drop
        // would show up in the checks.
        Frames(60);
        // The counter runs on through both drops, so the difference is what belongs to this one.
        EXPECT_EQ(feel->HardLandings() - before, c.expectedLandings);
        const std::vector<Pattern> thud = {Haptics::PatternOf(Haptics::Kind::HardLanding)};
        EXPECT_EQ(device->vibrations, c.expectedLandings ? thud : std::vector<Pattern>{});
    }
}

}  // namespace
