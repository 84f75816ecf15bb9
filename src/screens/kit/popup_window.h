#pragma once

namespace platform {
class GameObject;
}
namespace Tavrino {
class PopupUI;
}
class UiBuilder;

/// The popup window in the game's style: a dimmed backdrop that takes every press, a rounded
/// panel with the title, the body and a centred row of buttons, and the five button templates
/// (Default slate, Warning orange, Danger red, Success green, Info cyan).
class PopupWindow {
  public:
    /// Builds the window under `canvas` with PopupUI beside it and returns PopupUI. Build it
    /// after the other screens of the canvas, so the window draws over them.
    static Tavrino::PopupUI& Build(UiBuilder& ui, platform::GameObject& canvas);
};
