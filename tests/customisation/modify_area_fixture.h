/*
 * Shared ground for tests of the garage's modification screens. The constructor starts recording
 * analytics, goes from the menu into the modification area and keeps the hub; tests then use
 * OpenScreen to enter a screen, Tiles to reach its items, and Visible, SpentReports and PopupText
 * to read the outcome. The steps are paced by simulated time, so a helper that waits may replace
 * objects a test got earlier.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "customisation/modify_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/garage/modify_screens.h"
#include "screens/garage/modify_ui.h"
#include "screens/menu/menu_ui.h"
#include "support/game_fixture.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

/// The modification area entered from the garage menu as a player does, with the analytics
/// reports recorded.
class ModifyAreaTest : public GameTest {
  protected:
    using ModifyUI = Tavrino::CarSystem2D::ModifyUI;
    using ModifyItemUI = Tavrino::CarSystem2D::ModifyItemUI;

    // The sink is bound before the body runs, so reports sent on the way into the area are
    // recorded too.
    ModifyAreaTest() : sink(engine().Module<platform::AnalyticsService>().UseRecordingSink()) {
        UIController::instance->menu->GetComponent<MenuUI>()->Modify();
        Seconds(2.0);
        hub = UIController::instance->modify->GetComponent<ModifyUI>();
    }
    Car& ShownCar() { return *CarManager::instance->SelectedCar(); }
    Tavrino::CarSystem2D::ModifyManager& Mods() { return *ShownCar().modifyManager(); }

    /// Opens the screen called `name` by tapping its door on the hub, and waits for the fades.
    template <class Screen>
    Screen& OpenScreen(std::string_view name) {
        // A door's path differs from the screen's name, so the name is first looked up in the
        // screen table; the hub is then asked for the screen by that same name.
        const ModifyScreenEntry* entry = nullptr;
        for (const ModifyScreenEntry& e : ModifyScreens::Entries())
            if (e.name == name) entry = &e;
        EXPECT_NE(entry, nullptr) << name;
        auto* door = hub->transform().Find(std::string("Panel/") + entry->door);
        EXPECT_NE(door, nullptr) << entry->door;
        EXPECT_TRUE(engine().Module<platform::UISystem>().TapControl(door->gameObject())) << name;
        Seconds(1.0);
        ModifyUI::Screen* screen = hub->Find(name);
        EXPECT_TRUE(screen && (*screen)->activeInHierarchy()) << name;
        return *(*screen)->template GetComponent<Screen>();
    }
    /// The tiles after the template, once pending removals have landed.
    template <class Screen>
    std::vector<ModifyItemUI*> Tiles(Screen& screen) {
        Frames(1);
        std::vector<ModifyItemUI*> out;
        // Child 0 is the template, so child 1 becomes tile 0 and a tile's index matches that of
        // its element.
        const auto& children = screen.scrollContent->transform().children();
        for (size_t i = 1; i < children.size(); ++i)
            out.push_back(children[i]->gameObject().template GetComponent<ModifyItemUI>());
        return out;
    }
    // Looks at the object's own switch only, not at its parents, and counts an empty reference as
    // hidden.
    static bool Visible(const platform::Ref<platform::GameObject>& o) {
        return o && o->activeSelf();
    }
    static bool Visible(const platform::Ref<platform::Button>& b) {
        return b && b->gameObject().activeSelf();
    }
    int SpentReports() const {
        // Counts over the whole test, as nothing here clears the sink: two purchases in a row give
        // 2.
        int n = 0;
        for (const auto& e : sink.events()) n += e.name == "item_spent";
        return n;
    }
    /// The body of the popup on display or last queued.
    std::string PopupText() {
        Frames(1);
        auto* popups = Tavrino::PopupUI::instance.get();
        if (!popups) return {};
        // The newest queued popup comes before the one on display.
        if (!popups->queueList.empty()) return popups->queueList.back()->content;
        return popups->IsShowed() ? popups->content->text : std::string();
    }

    platform::RecordingSink& sink;
    ModifyUI* hub = nullptr;
};
