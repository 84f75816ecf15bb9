#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "driving_scenarios.h"
#include "platform/core/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"
#include "world_snapshot.h"

namespace {

using Clock = std::chrono::steady_clock;
using Tavrino::CarSystem2D::CarController2D;

// One physics step of the test car driving on 2 km of hills (a 2,020-edge terrain chain): through
// our layer (the car's FixedUpdate, the Box2D step, pose write-back and contact dispatch) and,
// in the same run, bare Box2D stepping the same bodies with the same drive torque applied by hand.
// Both start each round from the same snapshot, so they simulate the same stretch of road.
void BM_CarStepOnTerrain(benchmark::State& state) {
    constexpr int kStepsPerRound = 100;
    platform::Engine engine;
    auto track = Tavrino::CarSystem2D::DrivingScenarios::Build("hills2km");
    CarController2D& car = *track.car;
    car.fuel.isActivated = false;
    platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, 1, -1.0f);
    for (int i = 0; i < 180; ++i) engine.RunFrame();  // on its wheels, pedal fully down, under way

    platform::PhysicsWorld& physics = engine.Module<platform::PhysicsWorld>();
    b2World& world = physics.native();
    const WorldSnapshot start(world);
    const float dt = engine.time().fixedDeltaTime;
    b2Body* driven = car.wheels[0]->rigidbody->native();
    const float cap = car.maxTorque * b2_pi / 180.0f;
    const float drive = -car.torque * dt;

    double ours = 0.0, bare = 0.0;
    int64_t steps = 0;
    for (auto _ : state) {
        start.Restore();
        auto t0 = Clock::now();
        for (int i = 0; i < kStepsPerRound; ++i) engine.FixedStep();
        auto t1 = Clock::now();
        start.Restore();
        auto t2 = Clock::now();
        for (int i = 0; i < kStepsPerRound; ++i) {
            if (std::abs(driven->GetAngularVelocity()) <= cap) driven->ApplyTorque(drive, true);
            world.Step(dt, physics.velocityIterations, physics.positionIterations);
        }
        auto t3 = Clock::now();
        double layer = std::chrono::duration<double>(t1 - t0).count();
        ours += layer;
        bare += std::chrono::duration<double>(t3 - t2).count();
        steps += kStepsPerRound;
        state.SetIterationTime(layer);  // one iteration: a round of kStepsPerRound steps
    }
    state.SetItemsProcessed(steps);
    state.counters["layer_us"] = ours / static_cast<double>(steps) * 1e6;
    state.counters["box2d_us"] = bare / static_cast<double>(steps) * 1e6;
    state.counters["ratio_vs_box2d"] = bare > 0.0 ? ours / bare : 0.0;
}
BENCHMARK(BM_CarStepOnTerrain)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
