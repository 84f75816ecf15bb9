#pragma once

#include <functional>
#include <string_view>

#include "driving_scenarios.h"
#include "platform/core/component.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

/// Runs its check in every physics step, right after the car's own step (it is made later).
class StepProbe : public platform::Component {
  public:
    std::function<void()> check;
    void FixedUpdate() override {
        if (check) check();
    }
};

/// A headless engine with a test track; the pedals are pressed the way the on-screen pedal
/// controls press them.
class DrivingTest : public EngineTest {
  protected:
    static constexpr uint64_t kGasPedal = 1001;
    static constexpr uint64_t kBrakePedal = 1002;

    Tavrino::CarSystem2D::DrivingScenario& Track(
        std::string_view name,
        const Tavrino::CarSystem2D::CarDef& car = Tavrino::CarSystem2D::CarDef::TestCar()) {
        m_track = Tavrino::CarSystem2D::DrivingScenarios::Build(name, car);
        return m_track;
    }
    Tavrino::CarSystem2D::CarController2D& car() { return *m_track.car; }

    void Gas() { Press(kGasPedal, -1.0f); }
    void Brake() { Press(kBrakePedal, 1.0f); }
    void ReleasePedals() {
        platform::InputSystem::ReleaseAxis(platform::InputSystem::kHorizontal, kGasPedal);
        platform::InputSystem::ReleaseAxis(platform::InputSystem::kHorizontal, kBrakePedal);
    }
    StepProbe& Probe(std::function<void()> check) {
        auto& probe = Make("probe").AddComponent<StepProbe>();
        probe.check = std::move(check);
        return probe;
    }
    /// Lets the car fall onto its wheels and come to rest.
    void Settle() { Seconds(1.5); }

  private:
    void Press(uint64_t pedal, float direction) {
        ReleasePedals();
        platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, pedal, direction);
    }

    Tavrino::CarSystem2D::DrivingScenario m_track;
};
