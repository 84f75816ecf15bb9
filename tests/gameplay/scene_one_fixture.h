#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_managers.h"
#include "ads/reklam_script.h"
#include "economy/coin_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "support/game_fixture.h"
#include "support/scripted_ad_network.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

/// Scene 1 as the game builds it, its ads on the scripted network, in the garage with the menu
/// shown. Controls are pressed where a player's finger would land.
class SceneOneTest : public GameTest {
  protected:
    SceneOneTest() : fake(ScriptedAdNetwork::Install(engine())) {
        // The scene started its ads on the local network; they start again on the fake.
        Quillon::AdMobIntegration::InitializeAdManagers();
        ReklamScript::Init();
        events = &engine().Module<platform::AnalyticsService>().UseRecordingSink();
        EXPECT_TRUE(RunUntil([&] { return TakesInput(*ui().menu) && ui().queue.empty(); }));
    }
    // No ad unit outlives the engine.
    ~SceneOneTest() override { Quillon::AdMobIntegration::InitializeAdManagers(); }

    UIController& ui() { return *UIController::instance; }
    GamePlayManager& game() { return *GamePlayManager::instance; }
    Car& car() { return *CarManager::instance->SelectedCar(); }
    platform::AudioSource& engineSound() { return *car().controller()->engineSource(); }

    static bool TakesInput(platform::GameObject& screen) {
        auto* group = screen.GetComponent<platform::CanvasGroup>();
        return screen.activeInHierarchy() && group && group->acceptsInput;
    }
    bool Settled() { return ui().queue.empty(); }

    /// Starts a run on the first map as the map list does and waits until it can be driven.
    void BeginRun() {
        StartRun(*MapManager::instance->maps.front());
        ASSERT_TRUE(RunUntil(
            [&] { return game().isPlaying() && TakesInput(*ui().gameplay) && Settled(); }));
    }
    /// Ends the run as the car's end-of-run test does, `coins` picked up and `metres` driven,
    /// and waits for the game-over screen.
    void EndRun(int coins, float metres) {
        GamePlayManager::TakeCoins(coins);
        // Set in the frame that ends the run: this is what the ledger keeps.
        game().ledger().distanceDriven = metres;
        game().GameOver();
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameover) && Settled(); }));
    }
    /// Taps the control at `path` on `screen`; false when it is not on screen.
    bool Tap(platform::GameObject& screen, std::string_view path) {
        auto* control = screen.transform().Find(path);
        if (!control) return false;
        if (!engine().Module<platform::UISystem>().TapControl(control->gameObject())) return false;
        Frames(1);
        return true;
    }
    /// Presses Esc for the next frame and runs it.
    void PressEsc() {
        platform::InputSystem::Current().PressBack();
        Frames(1);
    }

    /// Back in the garage: menu shown, loading screen gone, every fade done, game speed 1.
    bool InGarage() {
        return TakesInput(*ui().menu) && !ui().loading->activeSelf() && Settled() &&
               platform::Time::timeScale() == 1.0f;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events->events()) names.push_back(e.name);
        return names;
    }
    int EventCount(std::string_view name) const {
        int n = 0;
        for (const auto& e : events->events()) n += e.name == name;
        return n;
    }
    const platform::AnalyticsEvent* LastEvent(std::string_view name) const {
        for (auto it = events->events().rbegin(); it != events->events().rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }
    int InterstitialShows() {
        int n = 0;
        for (const auto& load : fake.loads())
            if (load.format == platform::AdFormat::Interstitial) n += fake.ShowCount(load.id);
        return n;
    }

    ScriptedAdNetwork& fake;
    platform::RecordingSink* events = nullptr;
};
