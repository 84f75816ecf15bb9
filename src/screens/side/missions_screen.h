#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The missions screen: a scrolled list of the ten mission rows and the way back.
class MissionsScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
