#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The daily reward's calendar ("GÜNLÜK ÖDÜL"), opened from the main menu.
class DailyRewardScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
