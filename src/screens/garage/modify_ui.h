#pragma once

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
    Screen suspension, rim, rimPaint, tire, caliper, paint, frontBumper, rearBumper, spoiler, neon,
        glassFilm;

    void Paint() { Open(paint); }
    void Caliper() { Open(caliper); }
    void RimPaint() { Open(rimPaint); }
    void Rim() { Open(rim); }
    void Tire() { Open(tire); }
    void FrontBumper() { Open(frontBumper); }
    void RearBumper() { Open(rearBumper); }
    void Spoiler() { Open(spoiler); }
    void GlassFilm() { Open(glassFilm); }
    void Suspension() { Open(suspension); }
    void Neon() { Open(neon); }

    /// Camera back at once, a new car at the menu spot, the old one and the hub gone, and the
    /// menu after the hand-over second.
    void Close();
    void ShowMenuUI();
    /// How every screen of the area leaves for the hub: hides `screen`, shows the hub.
    static void BackToHub(platform::GameObject& screen);

  private:
    void Open(const Screen& screen);
};

}  // namespace Tavrino::CarSystem2D
