/*
 * Brings the real game to a known state for the benchmarks: it loads the game scene, runs frames
 * until the managers are ready, then stays in the menu or starts a level with the gas held. The
 * later methods reach the game through the managers' static instances, so they rely on what the
 * constructor loaded. Waits go through RunWhile, which gives up after 2,000 frames without
 * reporting it.
 */
#include "running_game.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/content/assets.h"
#include "platform/core/scene_loader.h"
#include "platform/input/input_system.h"
#include "platform/video/renderer.h"
#include "scenes/game_scenes.h"

RunningGame::RunningGame(Options options) {
    if (options.width > 0)
        m_engine.Module<platform::Renderer>().EnableOffscreen(options.width, options.height);
    GameScenes::Register(m_engine.sceneLoader());
    m_engine.sceneLoader().LoadNow(GameScenes::kGame);
    RunWhile([] { return !CarManager::instance || !CarManager::instance->SelectedCar(); });
    if (!options.run) {
        for (int i = 0; i < 90; ++i) m_engine.RunFrame();  // the menu faded in
        return;
    }
    auto& maps = MapManager::instance->maps;
    // The modulo wraps an index past the end: with 3 maps, 4 picks map 1. The list must not be
    // empty.
    MapManager::instance->selectedMap = maps[static_cast<size_t>(options.map) % maps.size()];
    GamePlayManager::instance->StartLevel(false);
    RunWhile([] { return !GamePlayManager::instance->isPlaying(); });
    platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, 1, -1.0f);
}

void RunningGame::KeepPlaying() {
    if (playing()) return;
    GamePlayManager::instance->Retry();
    RunWhile([] { return !GamePlayManager::instance->isPlaying(); });
}

bool RunningGame::playing() const {
    return GamePlayManager::instance->isPlaying();
}

float RunningGame::carX() const {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    return car ? car->transform().position().x : 0.0f;
}

std::filesystem::path RunningGame::StretchedContent(float factor) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(platform::Assets::ContentPath("maps.json")).parent_path();
    const fs::path to =
        fs::temp_directory_path() /
        ("dorvela-bench-content-" + std::to_string(getpid()) + "-" + std::to_string(factor));
    // A leftover folder goes first, because fs::copy fails on files that already exist.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    std::ifstream in(from / "maps.json");
    // A factor of 8 takes a course of 2,200 m to 17,600 m; a factor of 10 stops at 20,000 m.
    nlohmann::json maps = nlohmann::json::parse(in);
    // The content check caps a course at 20 km.
    for (auto& map : maps["maps"])
        map["terrain"]["length"] =
            std::min(20000.0f, map["terrain"]["length"].get<float>() * factor);
    // The temporary stream closes at the end of this statement, so the file is written before the
    // path is returned.
    std::ofstream(to / "maps.json") << maps.dump(2);
    return to;
}
