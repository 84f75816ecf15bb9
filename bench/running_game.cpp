/*
 * Runs the real game frame by frame until it reaches the state a benchmark wants: the garage menu,
 * or a run with the gas held. Loading and starting finish over later frames, so RunWhile keeps
 * running frames until a condition clears. It stops after 2000 frames without reporting, so
 * callers check playing() before they measure.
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
#include "platform/ui/pedal_control.h"
#include "platform/ui/ui_system.h"
#include "platform/video/renderer.h"
#include "scenes/game_scenes.h"
#include "screens/side/gpdr_manager.h"
#include "ui/ui_controller.h"

RunningGame::RunningGame(Options options) {
    GPDRManager::SetIsAccepted(true);  // a returning player: no consent screen over the game
    if (options.width > 0)
        m_engine.Module<platform::Renderer>().EnableOffscreen(options.width, options.height);
    GameScenes::Register(m_engine.sceneLoader());
    m_engine.sceneLoader().LoadNow(GameScenes::kGame);
    // Right after the load the manager or its selected car may still be missing; the steps below
    // need the scene set up.
    RunWhile([] { return !CarManager::instance || !CarManager::instance->SelectedCar(); });
    if (!options.run) {
        for (int i = 0; i < 90; ++i) m_engine.RunFrame();  // the menu faded in
        return;
    }
    auto& maps = MapManager::instance->maps;
    // The index wraps round the list: with 3 maps, 4 picks maps[1].
    MapManager::instance->selectedMap = maps[static_cast<size_t>(options.map) % maps.size()];
    // As the map list does: the menu goes, the loading screen covers the course being laid.
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.menu, true);
    GamePlayManager::instance->StartLevel(false);
    HoldGasOnceUnderWay();
}

void RunningGame::HoldGasOnceUnderWay() {
    UIController& ui = *UIController::instance;
    // A started run is not enough: screens still queued also hold the press back.
    RunWhile([&ui] { return !GamePlayManager::instance->isPlaying() || !ui.queue.empty(); });
    // The gas pedal held down by a thumb, once the screen takes touches.
    auto* gas = ui.gameplay->transform().Find("GasPedal");
    auto* pedal = gas ? gas->gameObject().GetComponent<platform::PedalControl>() : nullptr;
    if (!pedal) return;
    // The condition itself presses, again before each frame, until the pedal reports being held.
    RunWhile([&] {
        if (pedal->isHeld()) return false;
        m_engine.Module<platform::UISystem>().PressControl(gas->gameObject(), kThumb);
        return true;
    });
}

void RunningGame::KeepPlaying() {
    if (playing()) return;
    // Let go first: a pedal still reported as held would end the wait in HoldGasOnceUnderWay
    // without a new press.
    if (auto* gas = UIController::instance->gameplay->transform().Find("GasPedal"))
        m_engine.Module<platform::UISystem>().ReleaseControl(gas->gameObject(), kThumb);
    GamePlayManager::instance->Retry();
    HoldGasOnceUnderWay();
}

bool RunningGame::playing() const {
    return GamePlayManager::instance->isPlaying();
}

// 0 also stands for no selected car.
float RunningGame::carX() const {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    return car ? car->transform().position().x : 0.0f;
}

// The caller owns the returned folder and removes it. With factor 8, 2200 m becomes 17600 m, while
// 3000 m stops at the cap.
std::filesystem::path RunningGame::StretchedContent(float factor) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(platform::Assets::ContentPath("maps.json")).parent_path();
    const fs::path to =
        fs::temp_directory_path() /
        ("dorvela-bench-content-" + std::to_string(getpid()) + "-" + std::to_string(factor));
    // A plain copy fails on files that already exist, so leftovers go first.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
    std::ifstream in(from / "maps.json");
    nlohmann::json maps = nlohmann::json::parse(in);
    // The content check caps a course at 20 km.
    for (auto& map : maps["maps"])
        map["terrain"]["length"] =
            std::min(20000.0f, map["terrain"]["length"].get<float>() * factor);
    // The temporary stream closes with this statement, so the file is written out before the path
    // is returned.
    std::ofstream(to / "maps.json") << maps.dump(2);
    return to;
}
