#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform
class Map;

/// The garage screen until the full main menu and map list exist: it brings the chosen car into
/// the garage when the game starts, shows the menu, lists the maps and starts a run on a bought
/// map the way the map list does.
class GarageMenu : public platform::Component {
public:
    struct MapTile {
        platform::Ref<Map> map;
        platform::Ref<platform::Text> state;
    };
    std::vector<MapTile> tiles;

    void Start() override;
    /// Chooses the map and starts the run behind the loading screen.
    void Play(Map& map);
    void PlaySelected();
    void RefreshTiles();
};
