#pragma once

#include <span>
#include <string_view>

#include "screens/garage/modify_list_ui.h"

namespace platform {
class GameObject;
class RelativeJoint2D;
class Rigidbody2D;
}  // namespace platform
class UiBuilder;

/// The garage camera's joint and the two views it travels between.
struct GarageCamera {
    platform::RelativeJoint2D* joint = nullptr;
    platform::Rigidbody2D* menuView = nullptr;
    platform::Rigidbody2D* modifyView = nullptr;
    platform::GameObject* body = nullptr;  // the rig the camera follows in the garage
};

/// One screen of the modification area, once: the name it goes by (the hub's ModifyUI,
/// `dorvela shot --show`), its door on the hub, its screen object and title, and what its list
/// offers; the glass film and suspension screens have builders of their own instead.
struct ModifyScreenEntry {
    std::string_view name;  ///< "paint"
    const char* door;       ///< the door's object on the hub: "Paint"
    const char* label;      ///< the door's words: "BOYA"
    const char* icon;
    const char* screen;  ///< the screen's object: "BodyPaint"
    const char* title;
    Tavrino::CarSystem2D::ModifyListUI::Members list;
    platform::GameObject& (*build)(UiBuilder& ui, platform::GameObject& canvas,
                                   const ModifyScreenEntry& entry) = nullptr;
};

/// The modification area over the garage: the hub with a door to each screen, and the list
/// screens of paints, bumpers, rims, spoiler and tyres, glass film, suspension and neon.
class ModifyScreens {
  public:
    /// Every screen of the area, in the hub's order.
    static std::span<const ModifyScreenEntry> Entries();
    /// Returns the hub; `menuSpawnPoint` is where the car goes back to when the hub closes.
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas,
                                       platform::GameObject& menuSpawnPoint,
                                       const GarageCamera& camera);
};
