#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The share screen: a screenshot of the garage (with a caption of the game's name that is on
/// screen while it is taken, and so part of the picture) or a course's best run as a race link.
class ShareScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
