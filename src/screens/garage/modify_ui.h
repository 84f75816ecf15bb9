#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {
class RelativeJoint2D;
class Rigidbody2D;
}  // namespace platform

namespace Tavrino::CarSystem2D {

/// The hub of the modification area: a door to each screen and the way back to the menu.
class ModifyUI : public platform::Component {
  public:
    using Screen = platform::Ref<platform::GameObject>;

    platform::Ref<platform::RelativeJoint2D> camJoint;
    platform::Ref<platform::Rigidbody2D> menuCameraPositionRB;
    platform::Ref<platform::GameObject> menuSpawnPoint;
    /// The area's screens by their names in ModifyScreens' table ("paint", "glassFilm").
    std::vector<std::pair<std::string_view, Screen>> screens;

    /// The screen called `name`, or null.
    Screen* Find(std::string_view name);
    /// Hides the hub and shows the screen called `name` (its door's action).
    void Open(std::string_view name);

    /// Camera back at once, a new car at the menu spot, the old one and the hub gone, and the
    /// menu after the hand-over second.
    void Close();
    void ShowMenuUI();
    /// How every screen of the area leaves for the hub: hides `screen`, shows the hub.
    static void BackToHub(platform::GameObject& screen);
};

}  // namespace Tavrino::CarSystem2D
