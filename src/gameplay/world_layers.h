#pragma once

/// Physics layers of the world, shared by the builders and the car's flip test.
struct WorldLayers {
    static constexpr int kTerrain = 0;
    static constexpr int kCar = 8;
    static constexpr int kPickups = 9;
};
