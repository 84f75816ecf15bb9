#pragma once

#include "gameplay/map_spec.h"
#include "gameplay/world_layers.h"
#include "platform/core/template.h"

namespace platform {
class GameObject;
}
class Map;

/// Builds a course from its MapSpec: the map record, the ground (collision chain and drawn
/// body), the start, the finish trigger, coins and fuel cans.
class MapBuilder {
  public:
    static platform::TemplatePtr Recipe(const MapSpec& spec);
    /// An inactive prototype under `templates` (itself inactive) that the map list reads.
    static Map& Prototype(const MapSpec& spec, platform::GameObject& templates);
};
