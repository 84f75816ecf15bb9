#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The overlay on screen while a screenshot is taken for sharing, and so part of the picture:
/// a frame with the game's name, like a photo's caption.
class ShareScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
