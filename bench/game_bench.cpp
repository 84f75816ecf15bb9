#include <benchmark/benchmark.h>

#include <chrono>

#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"
#include "platform/input/input_system.h"
#include "scenes/game_scenes.h"
#include "ui/ui_controller.h"

namespace {

// Scene 1 headless (no drawing) with a run on Adana under way and the gas held.
class RunningGame {
public:
    RunningGame() {
        GameScenes::Register(m_engine.sceneLoader());
        m_engine.sceneLoader().LoadNow(GameScenes::kGame);
        RunWhile([] { return !CarManager::instance || !CarManager::instance->SelectedCar(); });
        MapManager::instance->selectedMap = MapManager::instance->maps.front();
        GamePlayManager::instance->StartLevel(false);
        RunWhile([] { return !GamePlayManager::instance->isPlaying(); });
        platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, 1, -1.0f);
    }
    platform::Engine& engine() { return m_engine; }
    /// Starts the same course again once a run has ended.
    void KeepPlaying() {
        if (playing()) return;
        GamePlayManager::instance->Retry();
        RunWhile([] { return !GamePlayManager::instance->isPlaying(); });
    }
    bool playing() const { return GamePlayManager::instance->isPlaying(); }

private:
    template <class F>
    void RunWhile(F busy) {
        for (int i = 0; i < 2000 && busy(); ++i) m_engine.RunFrame();
    }
    platform::Engine m_engine;
};

void BM_HeadlessFrameOfARun(benchmark::State& state) {
    RunningGame game;
    for (int i = 0; i < 120; ++i) game.engine().RunFrame();  // under way
    for (auto _ : state) {
        game.engine().RunFrame();
        if (!game.playing()) {
            state.PauseTiming();
            game.KeepPlaying();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HeadlessFrameOfARun);

// A whole run on Adana with the gas held, as simulated seconds per wall second.
void BM_SimulatedRun(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        RunningGame game;
        const double start = game.engine().time().time;
        auto began = std::chrono::steady_clock::now();
        for (int i = 0; i < 60 * 600 && game.playing(); ++i) game.engine().RunFrame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        simulated += game.engine().time().time - start;
    }
    state.counters["sim_speedup"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_SimulatedRun)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
