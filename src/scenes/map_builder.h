#pragma once

#include "gameplay/map_spec.h"
#include "platform/core/template.h"

namespace platform {
class GameObject;
}
class Map;

/// Physics layers of the world, shared by the builders and the car's flip test.
struct WorldLayers {
    static constexpr int kTerrain = 0;
    static constexpr int kCar = 8;
    static constexpr int kPickups = 9;
};

/// Builds a course from its MapSpec: the map record, the ground (collision chain and drawn
/// body), the start, the finish trigger, coins and fuel cans.
class MapBuilder {
  public:
    static platform::TemplatePtr Recipe(const MapSpec& spec);
    /// An inactive prototype under `templates` (itself inactive) that the map list reads.
    static Map& Prototype(const MapSpec& spec, platform::GameObject& templates);
};
