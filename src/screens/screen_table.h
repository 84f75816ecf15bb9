#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "screens/garage/modify_screens.h"
#include "screens/menu/menu_screen.h"
#include "ui/ui_controller.h"

namespace platform {
class GameObject;
class PositionConstraint;
}  // namespace platform
class UiBuilder;

/// What scene 1 hands the screens it builds: the builder, the canvas, the controller that
/// fades them and the parts of the world some of them work with.
struct ScreenSite {
    UiBuilder& ui;
    platform::GameObject& canvas;
    UIController& controller;
    GarageSpots spots;
    GarageCamera garageCamera;
    /// The camera's follow constraint (the game-over screen moves it aside).
    platform::PositionConstraint& camera;
};

/// One screen of the game: the name it goes by (`dorvela shot --show`, the soak, the browser
/// tests), the UIController field that other code fades it by, and how it is built. An entry
/// without a name is a panel other code reaches through its own component (the bargain offer).
struct ScreenEntry {
    std::string_view name;
    UIController::Screen UIController::*field = nullptr;
    platform::GameObject& (*build)(const ScreenSite& site) = nullptr;
};

/// Every screen of the game, once: lookups by name, the list of names and the scene's wiring
/// all read this table. A new screen is its folder's files, a field on UIController and one
/// entry here.
class ScreenTable {
  public:
    /// In building order, which is drawing order: a later screen draws over an earlier one.
    static std::span<const ScreenEntry> Entries();
    /// The names, in the table's order.
    static std::vector<std::string_view> Names();
    /// The field of the screen called `name` on `controller`, or null for an unknown name.
    static UIController::Screen* Find(UIController& controller, std::string_view name);
    /// Builds every screen onto `site.canvas` and puts each in its field.
    static void BuildAll(const ScreenSite& site);
};
