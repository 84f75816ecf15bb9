#pragma once

#include "platform/core/color.h"

namespace platform {
class GameObject;
}
class UiBuilder;

/// The performance screen over the garage: one row each for top speed, road grip and air
/// control with the level reached, the next level's price and a buy button; the coin balance
/// and a way back to the garage.
class CarUpgradeScreen {
  public:
    /// The "... altın eksik" words, on the dark pill that carries them.
    static constexpr platform::Color kMissingText = platform::Color::FromHex(0xffb5a8);

    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
