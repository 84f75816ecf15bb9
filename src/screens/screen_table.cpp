/*
 * Ties each screen's name, its field in UIController and its builder together in one table.
 * BuildAll walks the table from top to bottom, builds each screen and stores it in its field;
 * Names and Find read the same rows to list screens or reach them by name. Builders that need more
 * than the canvas have a small function of their own here that takes the extra parts from the
 * ScreenSite.
 */
#include "screens/screen_table.h"

#include "platform/core/game_object.h"
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "screens/garage/car_upgrade_screen.h"
#include "screens/hud/hud_screen.h"
#include "screens/menu/bargain_screen.h"
#include "screens/menu/bargain_ui.h"
#include "screens/menu/menu_ui.h"
#include "screens/run/game_over_screen.h"
#include "screens/run/loading_screen.h"
#include "screens/run/pause_screen.h"
#include "screens/side/consent_screen.h"
#include "screens/side/daily_course_screen.h"
#include "screens/side/daily_reward_screen.h"
#include "screens/side/missions_screen.h"
#include "screens/side/quit_screen.h"
#include "screens/side/rate_us_screen.h"
#include "screens/side/settings_screen.h"
#include "screens/side/share_screen.h"

using platform::GameObject;

namespace {

// The screens whose builders need the canvas only.
template <GameObject& (*Build)(UiBuilder&, GameObject&)>
GameObject& Plain(const ScreenSite& site) {
    // The builder is a template argument, so each use becomes a plain function with the signature
    // the table needs.
    return Build(site.ui, site.canvas);
}

GameObject& Menu(const ScreenSite& site) {
    GameObject& screen = MenuScreen::Build(site.ui, site.canvas, site.spots);
    // MenuScreen::Build is not given the garage camera, so its joint and body are wired in
    // afterwards.
    if (auto* menu = screen.GetComponent<MenuUI>()) {
        menu->camJoint = site.garageCamera.joint;
        menu->garageCameraPositionRB = site.garageCamera.modifyView;
    }
    return screen;
}

GameObject& GameOver(const ScreenSite& site) {
    return GameOverScreen::Build(site.ui, site.canvas, site.camera);
}

GameObject& Bargain(const ScreenSite& site) {
    BargainUI& bargain = BargainScreen::Build(site.ui, site.canvas);
    // Bargain has no screen field in its row, so BuildAll stores nothing for it; the controller
    // gets the component here instead.
    site.controller.bargainUI = &bargain;
    return bargain.gameObject();
}

// The hub and every screen of the modification area, which returns to the menu's car spot.
GameObject& Modify(const ScreenSite& site) {
    // The menu's car spot is dereferenced, so it must be set by the time this row is built.
    return ModifyScreens::Build(site.ui, site.canvas, *site.spots.menuCar, site.garageCamera);
}

using C = UIController;

// Row order is build order, so moving a row changes which screens already exist when its builder
// runs. A new screen needs one row here; a null field keeps it out of Names and Find.
const ScreenEntry kScreens[] = {
    {"menu", &C::menu, &Menu},
    {"maps", &C::maps, &Plain<&MapsScreen::Build>},
    {"gameplay", &C::gameplay, &Plain<&HudScreen::Build>},
    {"gameover", &C::gameover, &GameOver},
    {"pause", &C::pause, &Plain<&PauseScreen::Build>},
    {"loading", &C::loading, &Plain<&LoadingScreen::Build>},
    {"share", &C::share, &Plain<&ShareScreen::Build>},
    {"mission", &C::mission, &Plain<&MissionsScreen::Build>},
    {"settings", &C::settings, &Plain<&SettingsScreen::Build>},
    {"quit", &C::quit, &Plain<&QuitScreen::Build>},
    {"rateUs", &C::rateUs, &Plain<&RateUsScreen::Build>},
    {"daily", &C::daily, &Plain<&DailyRewardScreen::Build>},
    {"daily-course", &C::dailyCourse, &Plain<&DailyCourseScreen::Build>},
    {"", nullptr, &Bargain},
    // The gate starts after the menu's first show.
    {"gpdr", &C::gpdr, &Plain<&ConsentScreen::Build>},
    {"carUpgrade", &C::carUpgrade, &Plain<&CarUpgradeScreen::Build>},
    {"modify", &C::modify, &Modify},
};

}  // namespace

std::span<const ScreenEntry> ScreenTable::Entries() {
    return kScreens;
}

// The views point at the names in the constant table, so they stay valid after the call.
std::vector<std::string_view> ScreenTable::Names() {
    std::vector<std::string_view> names;
    for (const ScreenEntry& entry : kScreens)
        if (entry.field) names.push_back(entry.name);
    return names;
}

// Gives the address of the controller's field, not the screen itself, so a known name yields a
// non-null result even before BuildAll has filled the field. Null means the name is in no row that
// has a field.
UIController::Screen* ScreenTable::Find(UIController& controller, std::string_view name) {
    for (const ScreenEntry& entry : kScreens)
        if (entry.field && entry.name == name) return &(controller.*entry.field);
    return nullptr;
}

void ScreenTable::BuildAll(const ScreenSite& site) {
    for (const ScreenEntry& entry : kScreens) {
        GameObject& screen = entry.build(site);
        // Stored only once the builder has returned, so a builder cannot find its own screen, or
        // one from a later row, through the controller's field.
        if (entry.field) site.controller.*entry.field = &screen;
    }
}
