#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The gameplay screen: pedals, pause and horn, the distance counter, rev and fuel needles, the
/// fuel bar, the coin balance and a clock.
class HudScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
