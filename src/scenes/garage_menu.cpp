/*
 * Puts the car in the garage and the menu on screen at the start, then takes a chosen map to a
 * run. Both ways into a run go through Play, so its purchase check covers PlaySelected too. The
 * managers are looked up through their instances on each call, and a null one ends or skips the
 * step.
 */
#include "scenes/garage_menu.h"

#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/ui/text.h"
#include "platform/video/position_constraint.h"
#include "services/utils.h"
#include "ui/ui_controller.h"

void GarageMenu::Start() {
    GamePlayManager* game = GamePlayManager::instance.get();
    CarManager* cars = CarManager::instance.get();
    if (game && cars && game->menuCarPosition) {
        Car& car = cars->InstantiateCar(game->menuCarPosition->transform());
        if (game->cameraConstraint) game->cameraConstraint->SetSources({{&car.gameObject(), 1.0f}});
    }
    RefreshTiles();
    if (UIController* ui = UIController::instance.get()) ui->ShowUI(ui->menu);
}

void GarageMenu::RefreshTiles() {
    for (MapTile& tile : tiles)
        if (tile.map && tile.state)
            tile.state->text = tile.map->IsPurchased() ? "AÇIK" : Tavrino::Utils::IntToString(tile.map->price, 0);
}

void GarageMenu::Play(Map& map) {
    UIController* ui = UIController::instance.get();
    GamePlayManager* game = GamePlayManager::instance.get();
    if (!ui || !game || !MapManager::instance || !map.IsPurchased()) return;
    // StartLevel is given no map, so the choice must be stored before it is called.
    MapManager::instance->selectedMap = &map;
    ui->HideUI(ui->menu);
    game->StartLevel(false);
}

void GarageMenu::PlaySelected() {
    if (MapManager* maps = MapManager::instance.get())
        if (Map* map = maps->selectedMap.get()) Play(*map);
}
