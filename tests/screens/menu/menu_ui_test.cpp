/*
 * Plays the main menu mostly by tapping its controls, and checks buying maps and cars, sharing,
 * the mission badge and quitting. MenuTest finds the menu through UIController and lets frames
 * pass after a tap; the tests then read the managers and the active flags of the screens. Screens
 * change through a queue, so several steps wait until it is empty before they go on. To see a
 * share or a quit, a test hands the engine a RecordingDevice and reads what it noted.
 */
#include "screens/menu/menu_ui.h"

#include <gtest/gtest.h>

#include "economy/coin_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/video/renderer.h"

#include <fstream>
#include "screens/menu/bargain_ui.h"
#include "screens/menu/map_item_ui.h"
#include "screens/menu/maps_ui.h"
#include "screens/side/quit_ui.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

namespace {

class MenuTest : public GameTest {
  protected:
    MenuUI& menu() { return *UIController::instance->menu->GetComponent<MenuUI>(); }
    platform::UISystem& ui() { return engine().Module<platform::UISystem>(); }
    // Returns whether the tap hit the control, and runs two frames in either case so that the
    // response is in place when the caller looks.
    bool Tap(const platform::GameObject& control) {
        bool hit = ui().TapControl(control);
        Frames(2);
        return hit;
    }
    void OpenMaps() {
        ASSERT_TRUE(Tap(menu().play->gameObject()));
        RunUntil([] {
            return UIController::instance->maps->activeSelf() &&
                   UIController::instance->queue.empty();
        });
    }
    // Skips tiles that have no map yet, and gives null when no name matches, so callers must check
    // the result before using it.
    MapItemUI* Tile(const std::string& name) {
        for (auto* tile : engine().scene().FindObjectsOfType<MapItemUI>(false))
            if (tile->map && tile->map->mapName == name) return tile;
        return nullptr;
    }
    // Adds 1 for a popup on show to those waiting in the list: one visible popup and an empty list
    // give 1.
    size_t Queued() const {
        return Tavrino::PopupUI::instance->queueList.size() +
               Tavrino::PopupUI::instance->IsShowed();
    }
};

}  // namespace

TEST_F(MenuTest, ALockedMapIsBoughtByATapAndStartedByTheNext) {
    OpenMaps();
    MapItemUI* ankara = Tile("Ankara");
    ASSERT_NE(ankara, nullptr);
    EXPECT_TRUE(ankara->lockObj->activeSelf());
    CoinManager::SetAMOUNT(ankara->map->price - 1);
    ASSERT_TRUE(Tap(ankara->gameObject()));
    EXPECT_EQ(Queued(), 1u);  // not enough coins
    EXPECT_FALSE(ankara->map->IsPurchased());

    // Clears the refusal so that the next tap meets the tile with no popup in the way.
    Tavrino::PopupUI::instance->ClearAllPopup();
    CoinManager::SetAMOUNT(ankara->map->price + 7);
    ASSERT_TRUE(Tap(ankara->gameObject()));
    EXPECT_TRUE(ankara->map->IsPurchased());
    EXPECT_EQ(CoinManager::AMOUNT(), 7);
    EXPECT_FALSE(ankara->lockObj->activeSelf());
    EXPECT_FALSE(GamePlayManager::instance->isPlaying());
    EXPECT_FALSE(UIController::instance->loading->activeSelf());  // buying does not start a run

    ASSERT_TRUE(Tap(ankara->gameObject()));
    // Pointers are compared: the selected map must be the very object the tile holds.
    EXPECT_EQ(MapManager::instance->selectedMap.get(), ankara->map.get());
    EXPECT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }, 5.0));
}

TEST_F(MenuTest, ExactCoinsBuyTheCarOnDisplay) {
    EXPECT_FALSE(menu().buy->gameObject().activeSelf());  // the free first car is open
    EXPECT_TRUE(menu().play->gameObject().activeSelf());
    ASSERT_TRUE(Tap(*engine().scene().Find("Next")));
    Car* car = CarManager::instance->SelectedCar();
    ASSERT_FALSE(car->IsPurchased());
    EXPECT_TRUE(menu().buy->gameObject().activeSelf());
    EXPECT_FALSE(menu().play->gameObject().activeSelf());
    CoinManager::SetAMOUNT(car->price);
    ASSERT_TRUE(Tap(menu().buy->gameObject()));
    EXPECT_TRUE(car->IsPurchased());
    EXPECT_EQ(CoinManager::AMOUNT(), 0);
    // The free first car does not count, so one purchase gives 1.
    EXPECT_EQ(MissionCounters::PurchasedCarCount(), 1);
    EXPECT_TRUE(menu().play->gameObject().activeSelf());
    // The bargain offer opens on the price just paid.
    BargainUI& bargain = *UIController::instance->bargainUI;
    EXPECT_EQ(bargain.totalCoin, car->price);
    EXPECT_TRUE(RunUntil([&bargain] { return bargain.gameObject().activeSelf(); }, 2.0));
}

TEST_F(MenuTest, SharingWritesTheScreenshotAndHandsItToTheShareSheet) {
    auto device = std::make_unique<RecordingDevice>();
    // The reference is taken before the pointer is moved away, since the engine owns the device
    // afterwards. It stays usable only as long as the engine keeps that device.
    RecordingDevice& recorded = *device;
    engine().SetDevice(std::move(device));
    engine().Module<platform::Renderer>().EnableOffscreen(320, 180);
    UIController& screens = *UIController::instance;
    // Two rounds, so that the second picture has a file to overwrite. Each ends by waiting for the
    // garage and an empty queue, because the next one starts with a tap on Share there.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap(*engine().scene().Find("Share")));
        RunUntil([&] { return screens.share->activeSelf() && screens.queue.empty(); }, 5.0);
        ASSERT_TRUE(Tap(screens.share->transform().Find("Panel/Screenshot")->gameObject()));
        // While the picture is taken only the caption is on screen with the garage.
        EXPECT_TRUE(screens.share->transform().Find("Caption")->gameObject().activeSelf());
        EXPECT_FALSE(screens.share->transform().Find("Panel")->gameObject().activeSelf());
        // Waits for one share more than the rounds already finished: 1 when i is 0, 2 when i is 1.
        RunUntil([&] { return recorded.shares.size() == static_cast<size_t>(i) + 1; }, 5.0);
        RunUntil(
            [] {
                return UIController::instance->menu->activeSelf() &&
                       UIController::instance->queue.empty();
            },
            5.0);
    }
    ASSERT_EQ(recorded.shares.size(), 2u);
    EXPECT_EQ(recorded.shares[0].subject, "DORVELA");
    const std::filesystem::path file = recorded.shares[1].file;
    EXPECT_EQ(file.filename(), "screenshot.png");
    EXPECT_EQ(file,
              std::filesystem::path(recorded.shares[0].file));  // the second share overwrote it
    std::ifstream in(file, std::ios::binary);
    // Zeroed, so an empty or unreadable file fails the checks below instead of comparing stray
    // bytes.
    unsigned char magic[2] = {};
    in.read(reinterpret_cast<char*>(magic), 2);
    EXPECT_EQ(magic[0], 0xFF);  // JPEG data behind the .png name
    EXPECT_EQ(magic[1], 0xD8);
}

TEST_F(MenuTest, UpgradingALockedCarIsRefusedAndTheBadgeFollowsReadyPrizes) {
    ASSERT_TRUE(Tap(*engine().scene().Find("Next")));
    menu().CarUpgrade();
    EXPECT_EQ(Queued(), 1u);  // "ARABAYI ALMADIN!"
    // The follow mission is ready until its prize is taken, so the badge starts lit.
    EXPECT_TRUE(menu().missionNotification->activeSelf());
    // With this prize taken the badge goes out, so its lighting up again below can come only from
    // the play count.
    MissionManager::instance->instagram.GivePrize();
    EXPECT_FALSE(menu().missionNotification->activeSelf());
    // Set to exactly the count the current level asks for: reaching the target is enough, passing
    // it is not needed.
    MissionCounters::SetTotalPlayCount(MissionManager::instance->totalGamePlay.Level().required);
    EXPECT_TRUE(menu().missionNotification->activeSelf());
}

TEST_F(MenuTest, QuitWithNoOtherGamesToShowLeavesAtOnce) {
    auto device = std::make_unique<RecordingDevice>();
    RecordingDevice& recorded = *device;
    engine().SetDevice(std::move(device));
    ASSERT_TRUE(Tap(*engine().scene().Find("Quit")));
    EXPECT_EQ(recorded.quits, 1);
}

// A page in a browser cannot close itself: there the garage shows no quit control, and the
// quit screen (reached some other way) no quit button; the desktop keeps both.
TEST_F(MenuTest, WhereTheGameCannotQuitNoQuitControlIsShown) {
    for (const bool canQuit : {false, true}) {
        SCOPED_TRACE(canQuit ? "desktop" : "browser");
        // A new device in each round starts the count of quits from 0 again.
        auto device = std::make_unique<RecordingDevice>();
        RecordingDevice& recorded = *device;
        recorded.canQuit = canQuit;
        engine().SetDevice(std::move(device));
        // The garage was already up when the device was swapped; switching it off and on makes it
        // look again at whether the game can quit.
        menu().gameObject().SetActive(false);
        menu().gameObject().SetActive(true);
        EXPECT_EQ(menu().quitButton->activeSelf(), canQuit);
        menu().Quit();
        UIController& ui = *UIController::instance;
        ui.quit->SetActive(true);
        auto* exit = ui.quit->transform().Find("Panel/Exit");
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->gameObject().activeSelf(), canQuit);
        ui.quit->GetComponent<QuitUI>()->Quit();
        ui.quit->SetActive(false);
        // Both routes are called even where their buttons are hidden. With canQuit true, the
        // garage and the quit screen add one each, 1 + 1 = 2; with it false, neither may be
        // recorded.
        EXPECT_EQ(recorded.quits, canQuit ? 2 : 0);
    }
}
