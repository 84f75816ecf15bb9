#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;
class MenuUI;

/// Where the menu shows the car, and where the modification view does.
struct GarageSpots {
    platform::GameObject* menuCar = nullptr;
    platform::GameObject* modifyCar = nullptr;
    /// How far left of the window's middle the car on show stands, in canvas units at the
    /// reference height (1080).
    float carLeftOfMiddle = 0.0f;
};

/// The main menu in the garage: title, balances, car arrows, buy or play, and the doors to
/// upgrades, modifications, missions, settings, sharing and quitting.
class MenuScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas,
                                       const GarageSpots& spots);
};

/// The map choice: a sideways list of map cards with their locks and prices.
class MapsScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
