#pragma once

#include <vector>

#include "gameplay/map.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

/// The maps in the order of the map list, and the one chosen for the next run.
class MapManager : public platform::Component {
  public:
    static platform::Ref<MapManager> instance;

    /// Map prototypes (inactive copies that are never driven).
    std::vector<platform::Ref<Map>> maps;
    /// The prototype of the next run's map; set by the map list, not stored.
    platform::Ref<Map> selectedMap;

    void Awake() override;
};
