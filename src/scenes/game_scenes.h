#pragma once

namespace platform {
class SceneLoader;
}

/// The game's two scenes: the boot scene (0), which only loads the game scene (1).
class GameScenes {
  public:
    static constexpr int kBoot = 0;
    static constexpr int kGame = 1;
    static void Register(platform::SceneLoader& loader);
};
