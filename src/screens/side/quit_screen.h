#pragma once

namespace platform {
class GameObject;
}
class UiBuilder;

/// The quit screen: a scrolled list of our other games (rows copied from the first child of
/// the list) above the quit and garage buttons. Also places the catalogue singleton with the
/// link from content/services.json.
class QuitScreen {
  public:
    static platform::GameObject& Build(UiBuilder& ui, platform::GameObject& canvas);
};
