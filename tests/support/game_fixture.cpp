/*
 * Brings the game scene up to its menu in a headless engine and then drives it from the test.
 * Construction and Restart both end in LoadGame, which prepares the stored settings, loads the
 * scene and runs frames until a car is selected and the UI queue is empty. The map and run helpers
 * reach the game through the managers' `instance` pointers, so they need that load to have
 * happened.
 */
#include "support/game_fixture.h"

#include <stdexcept>

#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/content/content_node.h"
#include "platform/core/scene_loader.h"
#include "platform/device/incoming_links.h"
#include "platform/input/input_system.h"
#include "platform/store/settings_store.h"
#include "scenes/game_scenes.h"
#include "scenes/map_builder.h"
#include "services/our_other_games.h"
#include "ui/ui_controller.h"

namespace {
constexpr uint64_t kTestPedal = 4242;
}

GameTest::GameTest() : GameTest([] {}) {}

GameTest::GameTest(const std::function<void()>& beforeLoad) {
    // Links wait in the process; one another test left must not open in this one.
    while (platform::IncomingLinks::Take()) {
    }
    LoadGame(beforeLoad);
}

void GameTest::Restart() {
    RestartEngine();
    LoadGame([] {});
}

// Consent is stored before `beforeLoad` runs, so a test can overwrite it, and both come before the
// load so that the scene starts from those values.
void GameTest::LoadGame(const std::function<void()>& beforeLoad) {
    GameScenes::Register(engine().sceneLoader());
    platform::Settings::SetInt("gpdr_accepted", 1);  // a player past the consent screen
    beforeLoad();
    engine().sceneLoader().LoadNow(GameScenes::kGame);
    Tavrino::OurOtherGames::instance->json.clear();  // tests never reach the internet
    RunUntil([] {
        return CarManager::instance && CarManager::instance->SelectedCar() &&
               UIController::instance->queue.empty();
    });
}

// With gaps of 1000, a second coin row or fuel can would fall past the end of the default 120 m
// course.
MapSpec GameTest::ShortMap(float length) {
    auto node = platform::ContentFile::Parse(
        R"({"ID":"TestMap001","mapName":"Deneme","price":0,"sprite":"backgrounds/adana/card.png",
            "background":"backgrounds/adana","terrain":{"length":)" +
            std::to_string(length) + R"(,"hills":[{"from":0,"amplitude":0,"wavelength":50}]},
            "coins":{"firstAt":20,"minGap":1000,"maxGap":1000,"rowLength":3,"values":[5],"weights":[1]},
            "fuel":{"firstAt":30,"every":1000}})",
        "test map");
    return MapSpec::Read(node);
}

Map& GameTest::AddMap(const MapSpec& spec) {
    platform::GameObject* root = nullptr;  // the inactive root that holds the prototypes
    for (auto* o : engine().scene().RootObjects())
        if (o->name() == "Templates") root = o;
    if (!root) throw std::logic_error("the game scene has no Templates root");
    Map& map = MapBuilder::Prototype(spec, *root);
    MapManager::instance->maps.push_back(&map);
    return map;
}

void GameTest::StartRun(Map& map) {
    MapManager::instance->selectedMap = &map;
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.menu);
    GamePlayManager::instance->StartLevel(false);
}

bool GameTest::RunUntil(const std::function<bool()>& done, double seconds) {
    // Unscaled time keeps the limit working while the game is paused or slowed down.
    const double end = engine().time().unscaledTime + seconds;
    while (!done() && engine().time().unscaledTime < end) engine().RunFrame();
    return done();
}

void GameTest::Pedal(float axis) {
    // The old press goes first, so a change from gas to brake leaves one press under this id.
    platform::InputSystem::ReleaseAxis(platform::InputSystem::kHorizontal, kTestPedal);
    if (axis != 0.0f)
        platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, kTestPedal, axis);
}
