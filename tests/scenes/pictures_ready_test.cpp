#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/ui_system.h"
#include "platform/video/renderer.h"
#include "platform/video/texture.h"
#include "screens/garage/modify_screens.h"
#include "screens/screen_table.h"
#include "shot_showcase.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"

namespace {

// The game drawn off screen (headless it draws, and so decodes, nothing), small to keep the
// sanitizer build quick: what is decoded does not depend on the size.
class PicturesReadyTest : public GameTest {
  protected:
    PicturesReadyTest()
        : GameTest([this] { engine().Module<platform::Renderer>().EnableOffscreen(480, 270); }) {}

    UIController& ui() { return *UIController::instance; }
    bool MenuBack() {
        auto* group = ui().menu->GetComponent<platform::CanvasGroup>();
        return ui().menu->activeInHierarchy() && group && group->acceptsInput && ui().queue.empty();
    }
    // Back to the garage menu: through the screen's own close button where it has one (a
    // list closes to the modification area, which closes to the menu), else as the game puts a
    // screen away.
    void BackToMenu(platform::GameObject& screen) {
        platform::GameObject* open = &screen;
        for (int step = 0; step < 2 && open && !MenuBack(); ++step) {
            auto* close = open->transform().Find("Close");
            if (!close) break;
            ASSERT_TRUE(RunUntil([&] { return TakesInput(*open) && ui().queue.empty(); }));
            engine().Module<platform::UISystem>().TapControl(close->gameObject());
            RunUntil([&] { return !open->activeInHierarchy() && ui().queue.empty(); }, 10.0);
            open = ui().modify->activeInHierarchy() ? ui().modify.get() : nullptr;
        }
        // The garage hands the car back before its menu comes up.
        RunUntil([&] { return MenuBack(); }, 3.0);
        if (!MenuBack()) {
            if (screen.activeInHierarchy()) ui().HideUI(UIController::Screen(&screen), true);
            ui().ShowUI(ui().menu, true);
        }
        ASSERT_TRUE(RunUntil([&] { return MenuBack(); }));
    }
    static bool TakesInput(platform::GameObject& screen) {
        auto* group = screen.GetComponent<platform::CanvasGroup>();
        return screen.activeInHierarchy() && group && group->acceptsInput;
    }
    // A modification list, through the garage's modification area and the list's door.
    void OpenList(std::string_view list, const std::string& door) {
        auto hub = ShotShowcase::ShowAny("modify", engine());
        ASSERT_TRUE(hub && RunUntil(hub));
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().modify) && ui().queue.empty(); }));
        auto* control = ui().modify->transform().Find("Panel/" + door);
        ASSERT_NE(control, nullptr) << door;
        engine().Module<platform::UISystem>().TapControl(control->gameObject());
        ASSERT_TRUE(RunUntil([&] {
            auto* screen = ShotShowcase::ScreenObject(list, engine());
            return screen && TakesInput(*screen) && ui().queue.empty();
        }));
    }
    // Every screen of the game and the garage's lists, each shown until it has settled and
    // drawn, then left.
    void Tour() {
        for (std::string_view name : ScreenTable::Names()) {
            SCOPED_TRACE(std::string(name));
            auto shown = ShotShowcase::ShowAny(name, engine());
            ASSERT_TRUE(shown && RunUntil(shown));
            Frames(30);  // its fade-in, drawn
            BackToMenu(*ShotShowcase::ScreenObject(name, engine()));
        }
        for (const ModifyScreenEntry& entry : ModifyScreens::Entries()) {
            const std::string_view list = entry.name;
            const std::string door = entry.door;
            SCOPED_TRACE(std::string(list));
            OpenList(list, door);
            Frames(30);
            BackToMenu(*ShotShowcase::ScreenObject(list, engine()));
        }
    }
};

// Everything a course can show is decoded while it is laid behind the loading screen: its
// pickups far ahead, its props, its bridges. Driving it then decodes nothing, however far.
TEST_F(PicturesReadyTest, AMinuteOfARunDecodesNoPicture) {
    Map& course = *MapManager::instance->maps.front();
    StartRun(course);
    ASSERT_TRUE(
        RunUntil([&] { return GamePlayManager::instance->isPlaying() && ui().queue.empty(); }));
    auto* gas = ui().gameplay->transform().Find("GasPedal");
    ASSERT_NE(gas, nullptr);
    auto& pedal = *gas->gameObject().GetComponent<platform::PedalControl>();
    int inPlay = 0;
    while (inPlay < 60 * 60) {
        if (!GamePlayManager::instance->isPlaying()) {
            // The run ended early (fuel, the roof): the next one goes on the count, the screens
            // between do not.
            GamePlayManager::instance->Retry();
            ASSERT_TRUE(RunUntil(
                [&] { return GamePlayManager::instance->isPlaying() && ui().queue.empty(); }));
            continue;
        }
        if (!pedal.isHeld())
            engine().Module<platform::UISystem>().PressControl(gas->gameObject(), 7);
        const uint64_t start = platform::Texture::fileDecodes();
        Frames(1);
        if (GamePlayManager::instance->isPlaying()) {
            EXPECT_EQ(platform::Texture::fileDecodes(), start) << "frame " << inPlay;
            ++inPlay;
        }
    }
    EXPECT_GT(engine().Module<platform::Renderer>().lastDrawCalls(), 0) << "nothing was drawn";
}

// A screen's pictures are decoded on its first visit and kept: going round every screen again
// decodes nothing.
TEST_F(PicturesReadyTest, ASecondTourOfEveryScreenDecodesNoPicture) {
    Tour();
    const uint64_t afterFirst = platform::Texture::fileDecodes();
    Tour();
    EXPECT_EQ(platform::Texture::fileDecodes(), afterFirst);
}

}  // namespace
