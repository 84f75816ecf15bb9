#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

/// What `dorvela shot --show` can put up besides UIController's screens, so content authors
/// can look at the dialogs and ads: "popup" (the not-enough-coins popup), "ad" (a rewarded
/// house ad on the ad overlay, its countdown just started) and the modification screens by
/// name ("paint", "rim", "glassFilm", "suspension", ...).
class ShotShowcase {
  public:
    /// Puts `name` up and returns the test for "ready to capture"; empty for an unknown name
    /// or one the running scene cannot show.
    static std::function<bool()> Show(std::string_view name, platform::Engine& engine);
    /// True for the names Show knows.
    static bool Knows(std::string_view name);
    /// Every name Show knows, in a stable order.
    static const std::vector<std::string_view>& Names();
    /// `run:MAP` for every course in the content, in its order.
    static std::vector<std::string> RunNames();

    /// Puts up `name`, a UIController screen (the garage menu making way, as in the game) or a
    /// name Show knows; the returned test says "ready to capture". Empty for an unknown name.
    static std::function<bool()> ShowAny(std::string_view name, platform::Engine& engine);
    /// The object at the top of what `name` puts up (the screen, the popup window, the ad's
    /// overlay); null when it is not there.
    static platform::GameObject* ScreenObject(std::string_view name, platform::Engine& engine);
};
