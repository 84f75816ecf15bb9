#pragma once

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

/// The modification area over the garage: the hub with a door to each screen, and the list
/// screens of paints, bumpers, rims, spoiler and tyres, glass film, suspension and neon.
class ModifyScreens {
  public:
    /// Returns the hub; `menuSpawnPoint` is where the car goes back to when the hub closes.
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas,
                                       platform::GameObject& menuSpawnPoint,
                                       const GarageCamera& camera);
};
