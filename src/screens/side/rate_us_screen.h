#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The rating prompt's panel, with RateUsUI on an object of its own that stays active.
class RateUsScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
