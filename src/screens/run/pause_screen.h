#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The pause screen: a dialog over the frozen course with resume, retry and garage.
class PauseScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
