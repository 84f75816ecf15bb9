/*
 * Each frame of a run, measures the selected car's x offset from the live map's start and writes
 * it on the label. GameOver() reads the same figure through `instance`.
 */
#include "gameplay/distance_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map.h"
#include "platform/ui/text.h"

platform::Ref<DistanceUI> DistanceUI::instance;

int DistanceUI::Distance() const {
    // Clamped before flooring, so -3.2 gives 0 and 57.9 gives 57.
    return static_cast<int>(std::floor(std::max(_distance, 0.0f)));
}

void DistanceUI::Awake() {
    instance = this;
}

void DistanceUI::OnDestroy() {
    if (instance == this) instance.reset();
}

void DistanceUI::Update() {
    GamePlayManager* game = GamePlayManager::instance.get();
    // Outside a run the last distance stays as it was.
    if (!game || !game->isPlaying()) return;
    Map* map = game->instantiatedMap.get();
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    if (!map || !car || !map->startPosition) return;
    _distance = car->transform().position().x - map->startPosition->transform().position().x;
    if (platform::Text* label = textUI.get()) label->text = std::to_string(Distance()) + "m";
}
