#pragma once

namespace platform {
class Scene;
}

/// Scene 1: everything the game is made of, built from the authored content.
class GameScene {
  public:
    static void Build(platform::Scene& scene);
};
