#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The settings screen: three volume sliders, the missions button and the way back.
class SettingsScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
