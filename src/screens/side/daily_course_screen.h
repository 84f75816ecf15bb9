#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The course of the day ("GÜNÜN PARKURU"), opened from the main menu.
class DailyCourseScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
