/*
 * Feeds a car's landing made-up falls, step by step, and checks what a player would notice: the
 * camera shake, the landing sound and the rumble. The fixture starts a run on a short course, lets
 * the car settle, then takes the LandingFeel from the course in play, so the steps come on top of
 * a real, running game.
 */
#include "gameplay/landing_feel.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "gameplay/game_play_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input_system.h"
#include "platform/video/camera.h"
#include "platform/video/camera_shake.h"
#include "support/game_fixture.h"

namespace {

class LandingFeelTest : public GameTest {
  protected:
    LandingFeelTest() {
        StartRun(AddMap(ShortMap(300.0f)));
        RunUntil([] { return GamePlayManager::instance->isPlaying(); });
        Seconds(1.5);  // down on its wheels
        feel = GamePlayManager::instance->instantiatedMap->GetComponent<LandingFeel>();
    }
    /// A fall ending at `speed` metres per second, then the wheels touching down.
    void Land(float speed) {
        // The fall speeds up over two airborne steps, so the given speed is the last one seen
        // before the wheels touch; the touching step itself reports 0.
        feel->Step(false, -speed * 0.5f);
        feel->Step(false, -speed);
        feel->Step(true, 0.0f);
        feel->Step(true, 0.0f);  // one landing is felt once
    }
    platform::CameraShake& shake() {
        return *platform::Camera::main()->GetComponent<platform::CameraShake>();
    }
    LandingFeel* feel = nullptr;
};

}  // namespace

TEST_F(LandingFeelTest, OnlyAHardLandingShakesSoundsAndRumblesAndTheShakeDiesAway) {
    ASSERT_NE(feel, nullptr);
    // Taken as a baseline, so a rumble from before the cases is not counted.
    const int rumbles = platform::InputSystem::Current().lastRumble().count;
    struct Case {
        float speed;
        bool hard;
    };
    // Soft and hard falls alternate, so a shake left over from a hard one would show up in the
    // soft one after it.
    for (Case c : {Case{5.0f, false}, Case{12.0f, true}, Case{6.9f, false}, Case{30.0f, true}}) {
        SCOPED_TRACE(c.speed);
        // The sound may outlast the half second between cases and would then be taken for this
        // landing's.
        SoundManager::instance->hardLanding->Stop();
        const int before = feel->HardLandings();
        Land(c.speed);
        EXPECT_EQ(feel->HardLandings() - before, c.hard ? 1 : 0);
        EXPECT_EQ(shake().IsShaking(), c.hard);
        EXPECT_EQ(SoundManager::instance->hardLanding->isPlaying(), c.hard);
        Seconds(0.5);
        EXPECT_FALSE(shake().IsShaking());
        EXPECT_EQ(platform::Camera::main()->shake, platform::Vector2(0.0f, 0.0f))
            << "the view settles back";
    }
    const auto& rumble = platform::InputSystem::Current().lastRumble();
    EXPECT_EQ(rumble.count - rumbles, 2);
    EXPECT_FLOAT_EQ(rumble.strength, 1.0f) << "a fall beyond full speed rumbles fully";
    EXPECT_LT(feel->Hardness(12.0f), feel->Hardness(16.0f));
}
