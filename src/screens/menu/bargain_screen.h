#pragma once

namespace platform {
class GameObject;
}
class BargainUI;
class UiBuilder;

/// The bargain offer's panel: countdown, discount bar, the way out and the refund button.
class BargainScreen {
  public:
    static BargainUI& Build(UiBuilder& ui, platform::GameObject& canvas);
};
