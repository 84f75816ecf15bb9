#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The consent screen and its gate: the privacy-policy link comes from content/services.json.
class ConsentScreen {
  public:
    /// The hidden screen; the gate sits on an object of its own beside it, since it must run
    /// while the screen is hidden.
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
