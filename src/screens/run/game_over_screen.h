#pragma once

namespace platform {
class GameObject;
class PositionConstraint;
}  // namespace platform
class UiBuilder;

/// The game-over screen: a dialog on the right (the camera moves aside so the car stays in view
/// on the left) with the distance, the coins earned, the double-coins offer, retry and garage.
class GameOverScreen {
  public:
    /// Horizontal camera follow offset (metres) while the screen is up; the car sits in the
    /// left third of the view.
    static constexpr float kCameraOffsetX = 6.0f;

    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas,
                                       platform::PositionConstraint& camera);
};
