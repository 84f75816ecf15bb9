#pragma once

namespace platform {
class Scene;
}

/// Builds scene 1's stand-in content: a hilly world with a car under a following camera, and
/// a canvas with UIController, the garage screen and the loading screen, in Turkish.
class DemoScene {
public:
    static void Build(platform::Scene& scene);
};
