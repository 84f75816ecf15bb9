// The run's controls under real fingers, where the gameplay screen draws them.
#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "gameplay/scene_one_fixture.h"
#include "support/touch_screen.h"

namespace {

// The two ids differ so that each move and release is matched to the finger that went down with
// it.
constexpr int64_t kGasFinger = 11;
constexpr int64_t kOtherFinger = 12;

class HudTouchTest : public SceneOneTest {
  protected:
    HudTouchTest() : touch(engine().Module<platform::UISystem>()) {}

    // A wrong path fails the expectation and yields the zero point instead of dereferencing null,
    // so the test runs on and reports the path.
    platform::Vector2 Control(std::string_view path) {
        auto* found = ui().gameplay->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? touch.CenterOf(found->gameObject()) : platform::Vector2{};
    }
    // The gas reads as -1, the brake as +1 and neither as 0, although the gas drives the car
    // towards larger x.
    static float Axis() { return platform::InputSystem::GetAxisRaw("Horizontal"); }

    TouchScreen touch;
};

TEST_F(HudTouchTest, GasAndBrakeHeldWithTwoFingersAndPauseTappedWithTheOther) {
    BeginRun();
    const platform::Vector2 gas = Control("GasPedal"), brake = Control("BrakePedal");
    const float startX = car().transform().position().x;
    touch.Down(kGasFinger, gas);
    Seconds(2.0);
    EXPECT_EQ(Axis(), -1.0f);
    EXPECT_GT(car().transform().position().x, startX + 1.0f) << "the gas drives the car on";

    // The later press wins outright: summing the two pedals would give 0 here. Lifting the brake
    // must bring back -1 without a new press on the gas.
    touch.Down(kOtherFinger, brake);
    Frames(1);
    EXPECT_EQ(Axis(), 1.0f) << "the brake, pressed later, counts while both are held";
    touch.Up(kOtherFinger, brake);
    Frames(1);
    EXPECT_EQ(Axis(), -1.0f) << "the gas finger never lifted";

    touch.Tap(kOtherFinger, Control("Pause"));
    Frames(1);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "paused by the second finger";
    EXPECT_TRUE(RunUntil([&] { return TakesInput(*ui().pause) && Settled(); }));
    // The gas finger is still down at this point, as no Up was sent for it, so the 0 comes from
    // the pedal being hidden.
    EXPECT_EQ(Axis(), 0.0f) << "the hidden pedal let go of the held gas";
}

TEST_F(HudTouchTest, AGasFingerSlidingOntoTheHornLetsGoOfTheGasAndPressesNoHorn) {
    BeginRun();
    platform::AudioSource& horn =
        *car().transform().Find("Horn")->gameObject().GetComponent<platform::AudioSource>();
    touch.Down(kGasFinger, Control("GasPedal"));
    Frames(1);
    ASSERT_EQ(Axis(), -1.0f);
    // The finger moves without lifting. Leaving the pedal ends the gas, and the horn stays silent
    // because the press did not begin on it.
    touch.Move(kGasFinger, Control("Horn"));
    Frames(1);
    EXPECT_EQ(Axis(), 0.0f);
    EXPECT_FALSE(horn.isPlaying());

    touch.Down(kOtherFinger, Control("Horn"));
    Frames(1);
    EXPECT_TRUE(horn.isPlaying()) << "a finger landing on the horn sounds it";
    // Both fingers are over the horn now, and lifting the one that slid there must not silence the
    // one that pressed it.
    touch.Up(kGasFinger, Control("Horn"));
    Frames(1);
    EXPECT_TRUE(horn.isPlaying()) << "the finger that slid over it never held it";
    touch.Up(kOtherFinger, Control("Horn"));
    Frames(1);
    EXPECT_FALSE(horn.isPlaying());
}

TEST_F(HudTouchTest, TheHornSoundsAtThePlayersVehicleVolume) {
    BeginRun();
    platform::AudioSource& horn =
        *car().transform().Find("Horn")->gameObject().GetComponent<platform::AudioSource>();
    // At 0.0 the horn still counts as playing, just at no volume. At 0.4 the source is expected at
    // 0.4 times the multiplier. Each round lifts the finger so that the next begins with a fresh
    // press.
    for (float volume : {0.0f, 0.4f, 1.0f}) {
        SCOPED_TRACE(volume);
        SoundManager::SetVehicleVolume(volume);
        SoundManager::instance->UpdateSourceVolumes();  // as the settings slider does
        touch.Down(kOtherFinger, Control("Horn"));
        Frames(1);
        EXPECT_TRUE(horn.isPlaying());
        EXPECT_FLOAT_EQ(horn.volume(), volume * SoundManager::instance->vehicleVolumeMultiplier);
        touch.Up(kOtherFinger, Control("Horn"));
        Frames(1);
    }
}

}  // namespace
