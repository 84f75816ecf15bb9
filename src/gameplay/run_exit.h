#pragma once

namespace platform {
class GameObject;
}

/// The two ways out of a stopped run that the game-over and pause screens share. Both start
/// while the game is frozen, so every fade before the game speed is back at 1 counts real time.
class RunExit {
  public:
    /// Fades `screen` out, the loading screen in, and behind it goes back to the garage: the
    /// run is cleared (game speed 1), the menu fades in and the loading screen out.
    static void ToGarage(platform::GameObject& screen);
    /// Fades `screen` out and starts the same map again behind the loading screen.
    static void Restart(platform::GameObject& screen);
};
