#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "bare_world_copy.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "running_game.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"
#include "world_snapshot.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tavrino::CarSystem2D::CarController2D;
constexpr float kAdanaMetres = 2200.0f;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Plays the courses `metres` long (Adana's length scaled, the others alike) while alive.
class LongerCourses {
  public:
    explicit LongerCourses(float metres) {
        if (std::abs(metres - kAdanaMetres) < 1.0f) return;
        m_dir = RunningGame::StretchedContent(metres / kAdanaMetres);
        ::setenv("DORVELA_CONTENT_DIR", m_dir.c_str(), 1);
    }
    ~LongerCourses() {
        if (m_dir.empty()) return;
        ::unsetenv("DORVELA_CONTENT_DIR");
        std::filesystem::remove_all(m_dir);
    }
    LongerCourses(const LongerCourses&) = delete;
    LongerCourses& operator=(const LongerCourses&) = delete;

  private:
    std::filesystem::path m_dir;
};

CarController2D& DrivenCar() {
    return *CarManager::instance->SelectedCar()
                ->gameObject()
                .GetComponentInChildren<CarController2D>();
}

// One physics step of the real scene during a run on Adana (range(0) metres long): the
// game's fixed update and our physics layer against bare Box2D stepping a copy of the same
// bodies (static fixtures on one body, as a hand-written program would have them) with the
// same wheel torque applied by hand. Every round starts from the same poses, a second of
// driving on from 3 s into the run.
void BM_PhysicsStepInRealScene(benchmark::State& state) {
    constexpr int kStepsPerRound = 60;
    LongerCourses courses(static_cast<float>(state.range(0)));
    RunningGame game;
    for (int i = 0; i < 180; ++i) game.engine().RunFrame();  // on its wheels, under way
    if (!game.playing()) {
        state.SkipWithError("the run did not start");
        return;
    }
    platform::Engine& engine = game.engine();
    auto& physics = engine.Module<platform::PhysicsWorld>();
    BareWorldCopy bare(physics.native());
    const WorldSnapshot start(physics.native());
    CarController2D& car = DrivenCar();
    const float dt = engine.time().fixedDeltaTime;
    double ours = 0.0, box2d = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        start.Restore();
        bare.Resync();
        const auto t0 = Clock::now();
        for (int i = 0; i < kStepsPerRound; ++i) engine.FixedStep();
        const auto t1 = Clock::now();
        for (int i = 0; i < kStepsPerRound; ++i) {
            for (const auto& wheel : car.wheels) {
                if (!wheel || !wheel->useMotor || !wheel->rigidbody) continue;
                b2Body* body = bare.CopyOf(wheel->rigidbody->native());
                if (body && std::abs(body->GetAngularVelocity()) <= car.maxTorque * b2_pi / 180.0f)
                    body->ApplyTorque(-car.torque * dt, true);
            }
            bare.world().Step(dt, physics.velocityIterations, physics.positionIterations);
        }
        const auto t2 = Clock::now();
        ours += Seconds(t1 - t0);
        box2d += Seconds(t2 - t1);
        steps += kStepsPerRound;
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["course_m"] = static_cast<double>(state.range(0));
    state.counters["layer_us"] = ours / static_cast<double>(steps) * 1e6;
    state.counters["box2d_us"] = box2d / static_cast<double>(steps) * 1e6;
    state.counters["ratio_vs_box2d"] = box2d > 0.0 ? ours / box2d : 0.0;
}
BENCHMARK(BM_PhysicsStepInRealScene)
    ->ArgName("metres")
    ->Arg(2200)
    ->Arg(17600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// A headless frame of a run with the gas held on Adana made range(0) metres long, over the
// same first stretch of road (frames 120 to 1320, about 20 s of driving).
void BM_HeadlessFrameByLength(benchmark::State& state) {
    LongerCourses courses(static_cast<float>(state.range(0)));
    double total = 0.0;
    int64_t frames = 0;
    float driven = 0.0f;
    for (auto _ : state) {
        RunningGame game;
        for (int i = 0; i < 120; ++i) game.engine().RunFrame();
        const float from = game.carX();
        const auto t0 = Clock::now();
        for (int i = 0; i < 1200 && game.playing(); ++i, ++frames) game.engine().RunFrame();
        const double spent = Seconds(Clock::now() - t0);
        total += spent;
        driven = game.carX() - from;
        state.SetIterationTime(spent);
    }
    state.counters["course_m"] = static_cast<double>(state.range(0));
    state.counters["driven_m"] = driven;
    state.counters["frame_us_by_length"] =
        frames > 0 ? total / static_cast<double>(frames) * 1e6 : 0.0;
}
BENCHMARK(BM_HeadlessFrameByLength)
    ->ArgName("metres")
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
