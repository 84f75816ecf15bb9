/*
 * Drives a complete car on a headless engine and checks its motion, wheel locking, fuel, engine
 * sound and backfire from the outside. The driving tests build a world with Track or Float, adjust
 * fields of the car, press pedals and let time run with Seconds or Frames; car(), body() and
 * wheel() read the track built last, so that build must come first. Checks that must hold during a
 * run go into Probe, whose callback follows the car's own step.
 */
#include "vehicle/car_controller2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "driving_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random_source.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/wheel2d.h"

using namespace Tavrino::CarSystem2D;
using platform::PhysicsWorld;
using platform::Rigidbody2D;

namespace {

class CarControllerTest : public DrivingTest {
  protected:
    Rigidbody2D& body() { return *car().rigidbody(); }
    Wheel2D& wheel(int i) { return *car().wheels[static_cast<size_t>(i)]; }
    /// The car floating in zero gravity, well above the ground.
    void Float() {
        PhysicsWorld::Current().SetGravity({0, 0});
        Track("drop");
    }
    void EmptyTank() {
        // With burning switched off the amount stays at exactly zero; otherwise it would go on
        // falling below it.
        car().fuel.isActivated = false;
        car().fuel.amount = 0.0f;
    }
};

TEST_F(CarControllerTest, GasDrivesTowardsPlusXAndTheBrakePedalStopsThenReverses) {
    Track("flat");
    Settle();
    Gas();
    Seconds(2.0);
    EXPECT_GT(body().position().x, 5.0f);
    EXPECT_GT(body().velocity().x, 3.0f);
    EXPECT_LT(car().WheelTorque(), 0.0f);  // clockwise rolls forward
    float top = body().position().x;
    Brake();
    Seconds(5.0);
    EXPECT_LT(body().velocity().x, -1.0f);
    EXPECT_LT(body().position().x, top + 10.0f);
    EXPECT_GT(car().WheelTorque(), 0.0f);
}

TEST_F(CarControllerTest, FullGasClimbsTheTwentyDegreeSlope) {
    Track("slope20");
    Settle();
    Gas();
    Seconds(4.0);
    // The climb runs from x = 10 to 60 and rises 18.2 m.
    EXPECT_GT(body().position().x, 20.0f);
    // The tilt shows that the car is on the slope itself by now and not still on the approach.
    EXPECT_NEAR(body().rotation(), 20.0f, 3.0f);
    EXPECT_GT(body().velocity().x, 3.0f);
    Seconds(4.0);
    EXPECT_GT(body().position().y, 17.0f);
}

TEST_F(CarControllerTest, GasWhileRollingBackLocksEveryWheelUntilBelowOneUnitPerSecond) {
    Track("flat");
    Settle();
    Brake();
    Seconds(3.0);
    ASSERT_LT(body().velocity().x, -3.0f);
    int lockedSteps = 0, drivenSteps = 0;
    Probe([&] {
        if (car().gasInputValueRaw >= 0.0f) return;
        if (body().velocity().x < -1.0f) {
            ++lockedSteps;
            for (auto& w : car().wheels) EXPECT_EQ(w->rigidbody->angularVelocity(), 0.0f);
        } else {
            ++drivenSteps;
        }
    });
    Gas();
    Seconds(4.0);
    // Both phases must really have occurred, or the checks inside the probe could pass without
    // having run.
    EXPECT_GT(lockedSteps, 5);
    EXPECT_GT(drivenSteps, 5);
    EXPECT_GT(body().velocity().x, 1.0f);  // and then it drives forward
}

TEST_F(CarControllerTest, AnEmptyTankStopsTheDriveAndSilencesTheEngineButNotTheBrakeOrAirControl) {
    Track("flat");
    Settle();
    EmptyTank();
    Gas();
    Seconds(1.0);
    EXPECT_NEAR(body().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car().WheelTorque(), 0.0f, 1.0f);
    // The target drops to zero outright, below the minVolume floor of an engine with fuel. The
    // source only eases towards it, hence the looser check that follows.
    EXPECT_EQ(car().engineVolume, 0.0f);
    EXPECT_LT(car().engineSource()->volume(), car().engineSound.minVolume);  // fading out

    // Set rolling by hand, since the empty tank cannot do it. The wheels get a spin too, so that a
    // later zero shows the brake locking them and not wheels that were at rest.
    body().SetVelocity({5, 0});
    for (auto& w : car().wheels) w->rigidbody->SetAngularVelocity(-800);
    int lockedSteps = 0;
    Probe([&] {
        if (body().velocity().x <= 1.0f) return;
        ++lockedSteps;
        for (auto& w : car().wheels) EXPECT_EQ(w->rigidbody->angularVelocity(), 0.0f);
    });
    Brake();
    Seconds(0.3);
    EXPECT_GT(lockedSteps, 3);
}

TEST_F(CarControllerTest, AirControlWorksWithAnEmptyTank) {
    Float();
    EmptyTank();
    Gas();
    Seconds(0.5);
    EXPECT_GT(body().angularVelocity(), 10.0f);
}

struct AirCase {
    const char* name;
    float pedal;     // axis direction
    float spinSign;  // expected sign of the body's rotation
};

class AirControlTest : public CarControllerTest, public ::testing::WithParamInterface<AirCase> {};

TEST_P(AirControlTest, PedalTipsTheCarInTheAir) {
    Float();
    car().torque = 0.0f;  // no wheel reaction, only air control
    // Both cases press under the gas pedal's id; the direction passed with it is what tells gas
    // from brake.
    platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, kGasPedal,
                                     GetParam().pedal);
    Frames(2);  // one physics step with the pedal held
    // One impulse of rotationTorque x step, about the body's centre.
    float expected = car().rotationTorque * 0.02f;
    // Degrees per second become radians per second, and times the inertia this is angular
    // momentum, which can be compared directly with an impulse.
    float spun = body().angularVelocity() * 0.0174533f * body().inertia();
    EXPECT_GT(spun * GetParam().spinSign, 0.0f);
    // Only an upper bound: the pedal is smoothed, so one step may apply less than the full
    // impulse.
    EXPECT_LE(std::abs(spun), expected * 1.01f);
    Seconds(0.5);
    EXPECT_GT(body().angularVelocity() * GetParam().spinSign, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Car, AirControlTest,
                         ::testing::Values(AirCase{"GasNoseUp", -1.0f, 1.0f},
                                           AirCase{"BrakeNoseDown", 1.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarControllerTest, NoAirControlWhileGroundedWhenOnlyInTheAir) {
    for (bool onlyAir : {true, false}) {
        // The old engine is destroyed before the new one is constructed; assigning alone would
        // build the second while the first was still alive. Until Track runs again, car() must not
        // be used.
        m_engine.reset();
        m_engine = std::make_unique<platform::Engine>();
        Track("flat");
        // Without drive torque the wheels' reaction cannot tilt the body, so a lean comes from the
        // air control.
        car().torque = 0.0f;
        car().rotationOnlyAir = onlyAir;
        Settle();
        ASSERT_TRUE(car().WheelsIsGrounded());
        Gas();
        Seconds(0.5);
        if (onlyAir) {
            EXPECT_NEAR(body().rotation(), 0.0f, 0.05f);
        } else {
            EXPECT_GT(body().rotation(), 0.5f);  // the wheels hold it, but it leans
        }
    }
}

struct BurnCase {
    const char* name;
    float pedal;
    bool constant;
    bool activated;
    float share;  // of consumptionAmount per second
};

class FuelBurnTest : public CarControllerTest, public ::testing::WithParamInterface<BurnCase> {};

// The burn per step is share x consumptionAmount x 0.02. At full gas, 100 steps burn 1.0 x 2 x
// 0.02 x 100 = 4 units; at idle the share of 0.1 makes it 0.4.
TEST_P(FuelBurnTest, BurnsItsShareOfTheFullRatePerStep) {
    const BurnCase& c = GetParam();
    Track("flat");
    car().fuel.consumptionAmount = 2.0f;
    car().fuel.constantConsumption = c.constant;
    car().fuel.isActivated = c.activated;
    if (c.pedal != 0.0f)
        platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, kGasPedal, c.pedal);
    Seconds(1.0);  // the smoothed pedal is at full travel by now
    float before = car().fuel.amount;
    // Steps are counted, not assumed, because a span of frames need not hold a fixed number of
    // physics steps.
    int64_t steps = PhysicsWorld::Current().stepCount();
    Seconds(2.0);
    steps = PhysicsWorld::Current().stepCount() - steps;
    EXPECT_NEAR(before - car().fuel.amount, c.share * 2.0f * 0.02f * static_cast<float>(steps),
                1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Car, FuelBurnTest,
                         ::testing::Values(BurnCase{"Idle", 0, false, true, 0.1f},
                                           BurnCase{"FullGas", -1, false, true, 1.0f},
                                           BurnCase{"FullBrake", 1, false, true, 1.0f},
                                           BurnCase{"ConstantAtIdle", 0, true, true, 1.0f},
                                           BurnCase{"NotActivated", -1, false, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Burning does not clamp at zero: from 0.01 the amount must pass -0.9 within a second. Fill then
// sets the capacity and does not add to the debt.
TEST_F(CarControllerTest, TheTankMayGoBelowZero) {
    Track("flat");
    car().fuel.amount = 0.01f;
    car().fuel.constantConsumption = true;
    Seconds(1.0);
    EXPECT_LT(car().fuel.amount, -0.9f);
    EXPECT_TRUE(car().fuel.IsEmpty());
    car().fuel.Fill();
    EXPECT_EQ(car().fuel.amount, car().fuel.tankCapacity);
}

struct SoundCase {
    const char* name;
    float wheelSpin;  // degrees per second of the driven wheel
};

class EngineSoundTest : public CarControllerTest,
                        public ::testing::WithParamInterface<SoundCase> {};

TEST_P(EngineSoundTest, PitchAndVolumeTargetsFollowTheDrivenWheelAndTheSourceEasesTowardsThem) {
    Float();
    Frames(1);
    platform::AudioSource& source = *car().engineSource();
    const EngineSound& s = car().engineSound;
    EXPECT_TRUE(source.loop());
    EXPECT_FALSE(source.isPlaying());
    for (int frame = 0; frame < 20; ++frame) {
        float pitchBefore = source.pitch(), volumeBefore = source.volume();
        // Imposed anew before each frame, so that the physics of the previous one cannot change
        // the input.
        wheel(0).rigidbody->SetAngularVelocity(GetParam().wheelSpin);
        Frames(1);
        // The load as a share of the cap. The absolute value makes reversing sound like driving
        // forward.
        float q = std::abs(car().WheelTorque() / car().maxTorque);
        // Pitch is interpolated: a load of 0.5 lies halfway between minPitch and maxPitch, and
        // loads above 1 stay at maxPitch. Volume below is the load itself, merely clamped to its
        // range.
        float pitch =
            std::clamp(s.minPitch + q * (s.maxPitch - s.minPitch), s.minPitch, s.maxPitch);
        float volume = std::clamp(q, s.minVolume, s.maxVolume);
        ASSERT_NEAR(car().enginePitch, pitch, 1e-5f);
        ASSERT_NEAR(car().engineVolume, volume, 1e-5f);
        // Each frame closes 1/30 of the gap that is left, so a source 0.3 below its target rises
        // by 0.01 and then by slightly less each time.
        float t = 2.0f / 60.0f;
        ASSERT_NEAR(source.pitch(), pitchBefore + (pitch - pitchBefore) * t, 1e-5f);
        ASSERT_NEAR(source.volume(), volumeBefore + (volume - volumeBefore) * t, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Car, EngineSoundTest,
                         ::testing::Values(SoundCase{"Standing", 0}, SoundCase{"HalfScale", -750},
                                           SoundCase{"Reversing", 900},
                                           SoundCase{"BeyondTheCap", -3000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarControllerTest, FullScaleSoundAtTheCapAndNoWheelTorqueWithoutADrivenWheel) {
    Float();
    wheel(0).rigidbody->SetAngularVelocity(-3000);
    Frames(1);
    EXPECT_EQ(car().enginePitch, car().engineSound.maxPitch);
    EXPECT_EQ(car().engineVolume, car().engineSound.maxVolume);

    m_engine.reset();
    m_engine = std::make_unique<platform::Engine>();
    PhysicsWorld::Current().SetGravity({0, 0});
    // Float would build the default car, so gravity and track are set up by hand here to pass a
    // car whose wheels all lack the motor. Its wheel still spins, but must not count as torque.
    CarDef coaster = CarDef::TestCar();
    for (auto& w : coaster.wheels) w.useMotor = false;
    Track("drop", coaster);
    wheel(0).rigidbody->SetAngularVelocity(-3000);
    Frames(1);
    EXPECT_EQ(car().WheelTorque(), 0.0f);
    EXPECT_EQ(car().enginePitch, car().engineSound.minPitch);
    EXPECT_EQ(car().engineVolume, car().engineSound.minVolume);
    // Near the cap about one call in five would try to backfire, so 200 calls without a running
    // coroutine are no accident.
    for (int i = 0; i < 200; ++i) car().PlayBackfire();
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(CarControllerTest, StopBringsEveryActiveBodyOfTheCarToRest) {
    Track("flat");
    Settle();
    Gas();
    Seconds(1.5);
    ReleasePedals();
    car().Stop();
    // Read straight after Stop with no step in between, so gravity and contacts cannot add any
    // speed again.
    for (Rigidbody2D* rb : car().GetComponentsInChildren<Rigidbody2D>()) {
        EXPECT_EQ(rb->velocity(), platform::Vector2::zero());
        EXPECT_EQ(rb->angularVelocity(), 0.0f);
    }
}

TEST_F(CarControllerTest, BackfireOnlyNearTheCapAndInAFifthOfTheCalls) {
    Float();
    const float cap = car().maxTorque;
    int started = 0;
    // One load on either side of the backfire threshold. The counter restarts for each, so after
    // the loop it holds the starts at 0.99 alone: about 133 are expected.
    for (float share : {0.9f, 0.99f}) {
        wheel(0).rigidbody->SetAngularVelocity(-share * cap);
        started = 0;
        for (int i = 0; i < 1000; ++i) {
            // The count rises only if the coroutine is still running when the call returns; one
            // that ends at its first draw goes unseen. Stopping all of them afterwards keeps the
            // calls independent.
            size_t before = engine().routines().runningCount();
            car().PlayBackfire();
            started += engine().routines().runningCount() > before;
            car().StopAllCoroutines();
        }
        if (share < 0.95f) {
            EXPECT_EQ(started, 0);
        }
    }
    // 5 in 25 calls try; of those, 2 in 3 get past their first draw and keep running.
    EXPECT_NEAR(started, 1000 * 0.2 * 2.0 / 3.0, 40);
}

TEST_F(CarControllerTest, BackfirePopsNoneOneOrTwoTimesInTheirProportions) {
    auto& controller = Make("engine").AddComponent<CarController2D>();
    // A fixed seed makes the draws, and so the counts, repeatable.
    platform::Random::InitState(7);
    int pops[3] = {0, 0, 0};
    constexpr int kRuns = 1800;
    for (int run = 0; run < kRuns; ++run) {
        platform::RoutineHandle handle = controller.StartCoroutine(controller.BackfireIE());
        int frames = 0;
        // A coroutine that ends inside StartCoroutine leaves the count at 0 frames. The limit of
        // 100 keeps one that never ends from hanging the test.
        while (engine().routines().IsRunning(handle) && frames < 100) {
            Frames(1);
            ++frames;
        }
        ASSERT_LT(frames, 10) << "more than two pops";
        // The number of pops is read from the running time: 0 frames is none, 1 to 4 is one, and 5
        // to 9 is two.
        pops[frames == 0 ? 0 : frames <= 4 ? 1 : 2] += 1;
    }
    // 1/3, 4/9 and 2/9; a standard deviation is about 20 runs here.
    EXPECT_NEAR(pops[0], kRuns / 3.0, 70);
    // Of the 2/3 that pass the first draw, a third pop twice: 2/3 x 1/3 = 2/9, or 400 runs. The
    // other 4/9 are 800 runs with a single pop.
    EXPECT_NEAR(pops[1], kRuns * 4 / 9.0, 70);
    EXPECT_NEAR(pops[2], kRuns * 2 / 9.0, 70);
}

}  // namespace
