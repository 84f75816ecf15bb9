/*
 * Publishes the manager that wakes as the shared instance, replacing an earlier one.
 */
#include "gameplay/map_manager.h"

platform::Ref<MapManager> MapManager::instance;

void MapManager::Awake() {
    instance = this;
}
