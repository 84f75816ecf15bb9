#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The loading screen that covers a run's set-up and the way back to the garage.
class LoadingScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
