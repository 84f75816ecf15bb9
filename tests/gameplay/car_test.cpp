/*
 * Drives the game frame by frame through the fixture and checks what a run, the garage, the sounds
 * and the gauges make of it. Tests on RunningCarTest begin with a car already settled in a run,
 * while those on GameTest begin in the garage and build what they need. Most steer through Pedal,
 * where -1 is the gas, 1 brakes or reverses and 0 lets go, then let time pass and read the shared
 * singletons. Since effects appear as frames run, a wait stands between a change and its check.
 */
#include "gameplay/car.h"

#include <gtest/gtest.h>

#include <functional>

#include "audio/sound_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_coin.h"
#include "gameplay/map_manager.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/video/world_text.h"
#include "screens/hud/clock_ui.h"
#include "screens/hud/distance_ui.h"
#include "screens/hud/fuel_ui.h"
#include "screens/hud/needle_gauge_ui.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"
#include "vehicle/car_controller2d.h"

namespace {

// Starts a run on a short course before each test body. The map and car pointers are borrowed from
// the game, and the car is looked up once the run is playing, so a test that changes cars would
// have to fetch it again.
class RunningCarTest : public GameTest {
  protected:
    RunningCarTest() {
        map = &AddMap(ShortMap(300.0f));
        StartRun(*map);
        RunUntil([] { return GamePlayManager::instance->isPlaying(); });
        car = CarManager::instance->SelectedCar();
        Seconds(1.5);  // settled on its wheels
    }
    Tavrino::CarSystem2D::CarController2D& drive() { return *car->controller(); }
    // Turns the car over one unit above where it stood, so that the roof has room below it, and
    // stops its motion. The car still has to fall, so tests allow time for the landing before they
    // expect the flip timer to count.
    void LieOnItsRoof() {
        auto p = car->transform().position();
        car->transform().SetPositionAndRotation({p.x, p.y + 1.0f}, 180.0f);
        car->controller()->Stop();
    }
    // True whenever the game is not playing, whatever the cause; the reason for the end has to be
    // read from the ledger.
    bool Over() const { return !GamePlayManager::instance->isPlaying(); }
    Map* map = nullptr;
    Car* car = nullptr;
};

}  // namespace

// The two waits bracket the limit: at 4.8 seconds the run must still go on, at 5.2 it must have
// ended.
TEST_F(RunningCarTest, AnEmptyTankEndsTheRunFiveSecondsLater) {
    drive().fuel.amount = 0.0f;
    Seconds(4.8);
    EXPECT_FALSE(Over());
    Seconds(0.4);
    EXPECT_TRUE(Over());
}

// The first 1.5 seconds include the fall, during which the timer does not count, so the run must
// still be on. By 3.5 seconds in all, two seconds of lying still have passed.
TEST_F(RunningCarTest, LyingStillOnItsRoofEndsTheRunAfterTwoSeconds) {
    LieOnItsRoof();
    Seconds(1.5);  // lands on its roof and lies there
    ASSERT_FALSE(Over());
    Seconds(2.0);
    EXPECT_TRUE(Over());
}

// The last part can only pass with a shared timer. The roof phase lasts 0.8 + 1.1 = 1.9 seconds,
// short of its own two, and the empty tank has lasted about 2.9, short of its five. Only the
// second carried over from the empty tank brings the total past two.
TEST_F(RunningCarTest, FlipAndEmptyTankShareOneTimerAndRightingWithFuelResetsIt) {
    drive().fuel.amount = 0.0f;
    Seconds(3.0);
    EXPECT_NEAR(car->gameOverTimer, 3.0f, 0.1f);
    drive().fuel.Fill();
    Seconds(0.1);
    EXPECT_EQ(car->gameOverTimer, 0.0f);  // upright with fuel: back to zero
    drive().fuel.amount = 0.0f;
    Seconds(1.0);
    LieOnItsRoof();  // the second on the empty tank counts towards the two on the roof
    Seconds(0.8);    // falls onto its roof; the timer stands still while it moves
    EXPECT_GE(car->gameOverTimer, 0.95f);
    EXPECT_FALSE(Over());
    Seconds(1.1);
    EXPECT_TRUE(Over());
}

TEST_F(RunningCarTest, EachWayARunEndsIsRecordedAsItsReason) {
    struct Case {
        const char* name;
        std::function<void()> end;
        RunEnd reason;
    };
    const Case cases[] = {
        {"empty tank", [this] { drive().fuel.amount = 0.0f; }, RunEnd::Fuel},
        {"on its roof", [this] { LieOnItsRoof(); }, RunEnd::Flipped},
        {"at the finish",
         [this] {
             drive().fuel.isActivated = false;  // the short course's tank would not last
             Pedal(-1.0f);
         },
         RunEnd::Finish},
    };
    // The cases run one after another in the same game, so each must end its run and be retried
    // before the next starts. The 90 second bound is for the drive to the finish; the assertion
    // stops the test if a run never ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.end();
        ASSERT_TRUE(RunUntil([&] { return Over(); }, 90.0));
        // Lets go of the gas before the retry, so that the finish case does not carry its pedal
        // into the new run.
        Pedal(0.0f);
        EXPECT_EQ(GamePlayManager::instance->ledger().End(), c.reason);
        GamePlayManager::instance->Retry();
        ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
        EXPECT_EQ(GamePlayManager::instance->ledger().End(), RunEnd::Unknown)
            << "a new run starts clean";
        Seconds(1.5);
    }
}

TEST_F(RunningCarTest, TheFuelBarWarnsOnceEachTimeAQuarterIsLeft) {
    FuelUI& bar = *engine().scene().FindObjectOfType<FuelUI>();
    platform::AudioSource& warning = *SoundManager::instance->lowFuel;
    // Stopping the sound first means that a playing source afterwards was started by this change
    // of the tank and is not left over from the step before.
    auto tankAt = [&](float share) {
        warning.Stop();
        drive().fuel.amount = drive().fuel.tankCapacity * share;
        Frames(2);
    };
    struct Step {
        float share;
        bool low;
        bool sounds;
    };
    // The warning belongs to the crossing, not to the low state: 0.3 to 0.24 sounds, 0.24 to 0.1
    // stays silent although the bar is low, and filling up to 1.0 arms it again for the drop to
    // 0.2.
    const Step steps[] = {{0.3f, false, false},
                          {0.24f, true, true},
                          {0.1f, true, false},
                          {1.0f, false, false},
                          {0.2f, true, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.share);
        tankAt(step.share);
        EXPECT_EQ(bar.IsLow(), step.low);
        EXPECT_EQ(warning.isPlaying(), step.sounds);
    }
    // The tank is still at 0.2 from the last step, so the bar is low throughout these 30 frames.
    // Each frame marks one of the two flags by the fill's colour, and blinking shows as both being
    // set.
    bool sawRed = false, sawPlain = false;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        (bar.fill->color == platform::Color::white() ? sawPlain : sawRed) = true;
    }
    EXPECT_TRUE(sawRed && sawPlain) << "the bar blinks while low";
}

// The ledger keeps the signed distance, which goes below zero behind the start, while Distance()
// and the text on screen stop at 0.
TEST_F(RunningCarTest, DistanceCountsFromTheStartAndNeverGoesNegative) {
    Pedal(1.0f);  // reverse behind the start
    Seconds(4.0);
    Pedal(0.0f);
    EXPECT_LT(car->transform().position().x, map->startPosition->transform().position().x);
    const RunLedger& ledger = GamePlayManager::instance->ledger();
    EXPECT_LT(ledger.distanceDriven, 0.0f);
    EXPECT_EQ(ledger.Distance(), 0);
    EXPECT_EQ(engine().scene().FindObjectOfType<DistanceUI>()->textUI->text, "0m");
}

// Twenty seconds in reverse is long enough to reach the bank. The x limit catches a car that gets
// past it, the y limit one that drops through the ground.
TEST_F(RunningCarTest, ReversingOffTheStartMeetsABankInsteadOfFallingOutOfTheWorld) {
    const float start = map->startPosition->transform().position().x;
    Pedal(1.0f);
    Seconds(20.0);
    Pedal(0.0f);
    const auto p = car->transform().position();
    EXPECT_GT(p.x, start - 40.0f) << "reversed off the end of the course";
    EXPECT_GT(p.y, -2.0f) << "fell below the ground";
}

TEST_F(RunningCarTest, PickupsPayOnceAndFuelFillsTheTank) {
    Pedal(-1.0f);
    // Half a tank leaves room for the can to show its effect. The check asks for 98 percent, not a
    // full tank, because driving may burn a little between the pickup and the reading.
    drive().fuel.amount = drive().fuel.tankCapacity * 0.5f;
    RunUntil([&] { return MissionCounters::CollectedFuelCount() > 0; }, 20.0);
    Pedal(0.0f);
    EXPECT_EQ(MissionCounters::CollectedFuelCount(), 1);
    EXPECT_GT(drive().fuel.amount, drive().fuel.tankCapacity * 0.98f);
    EXPECT_EQ(CoinManager::AMOUNT(), 15);  // the row of three coins, each once
    EXPECT_EQ(MissionCounters::TotalCoin(), 15);
}

// Ending the run sets the time scale to 0, so the coin's farewell must advance on time that
// ignores the scale. On scaled time it would stand still and the count would never return to 0.
TEST_F(RunningCarTest, CoinsTakenAsTheRunEndsFinishTheirGoodbyeBehindTheGameOverScreen) {
    Pedal(-1.0f);
    ASSERT_TRUE(RunUntil([] { return CoinManager::AMOUNT() > 0; }, 20.0));
    Pedal(0.0f);
    GamePlayManager::instance->GameOver();
    ASSERT_EQ(platform::Time::timeScale(), 0.0f);
    // A taken coin is recognised by its switched-off collider while the object can still be found
    // in the scene. A coin without a collider counts as not taken.
    auto takenCoins = [this] {
        int taken = 0;
        for (MapCoin* coin : engine().scene().FindObjectsOfType<MapCoin>()) {
            auto* box = coin->GetComponent<platform::BoxCollider2D>();
            taken += box && !box->enabled();
        }
        return taken;
    };
    EXPECT_GT(takenCoins(), 0) << "the coin is still on its way out";
    Frames(75);  // a little over the second the goodbye lasts
    EXPECT_EQ(takenCoins(), 0) << "frozen labels or ghost coins behind the game-over screen";
}

TEST_F(RunningCarTest, TheRevNeedleStopsAtFullScale) {
    auto* rev = engine().scene().FindObjectOfType<RpmBarUI>();
    ASSERT_NE(rev, nullptr);
    // With the scale's top set so low, the reading would run far past the end if it were not
    // clamped. The needle turns towards smaller angles, so full scale is the start angle minus
    // maxAngle.
    drive().maxTorque = 10.0f;  // any spin is beyond full scale
    Pedal(-1.0f);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(rev->angle, rev->maxAngle);
    EXPECT_NEAR(rev->needle->transform().rotation(), rev->needleStartAngle - rev->maxAngle, 0.01f);
}

TEST_F(GameTest, TheClockShowsTheDevicesLocalTime) {
    auto device = std::make_unique<RecordingDevice>();
    // The hour hand moves on with the minutes: 3.5 hours x 30 degrees = 105, and 30 minutes x 6 =
    // 180, both negative because clockwise is negative here. The 20000 whole days must drop out of
    // the result.
    device->localTimeMs = (3 * 3600 + 30 * 60) * 1000LL + 86400000LL * 20000;  // 03:30:00 some day
    engine().SetDevice(std::move(device));
    auto& clock = Make("clock").AddComponent<ClockUI>();
    clock.hourHand = &Make("h", &clock.gameObject());
    clock.minuteHand = &Make("m", &clock.gameObject());
    clock.secondHand = &Make("s", &clock.gameObject());
    Frames(2);
    EXPECT_NEAR(clock.hourHand->transform().localRotation(), -105.0f, 1e-3);
    EXPECT_NEAR(clock.minuteHand->transform().localRotation(), -180.0f, 1e-3);
    EXPECT_NEAR(clock.secondHand->transform().localRotation(), 0.0f, 1e-3);
}

TEST_F(GameTest, GaragePagingWrapsAroundAndStoresTheChoice) {
    CarManager& cars = *CarManager::instance;
    const auto& spot = GamePlayManager::instance->menuCarPosition->transform();
    const int count = static_cast<int>(cars.carList.size());
    ASSERT_GE(count, 4);
    // Stepping back from the first car lands on the last, and stepping forward from there returns
    // to index 0. An index set directly is clamped instead of wrapped, so 99 becomes count - 1.
    cars.PreviousCar(spot);
    EXPECT_EQ(cars.SelectedCarIndex(), count - 1);
    cars.NextCar(spot);
    EXPECT_EQ(cars.SelectedCarIndex(), 0);
    EXPECT_EQ(cars.SelectedCar()->model, cars.carList[0]->model);
    cars.SetSelectedCarIndex(99);
    EXPECT_EQ(cars.SelectedCarIndex(), count - 1);
    Frames(1);
    EXPECT_EQ(engine().scene().FindObjectsOfType<Car>(false).size(), 1u);  // one live car

    EXPECT_TRUE(cars.carList[0]->IsPurchased());  // free: bought without a key
    EXPECT_FALSE(cars.carList[1]->IsPurchased());
    cars.carList[1]->SetIsPurchased(true);
    EXPECT_TRUE(cars.carList[1]->IsPurchased());
}

TEST_F(GameTest, VolumesAreStoredClampedAndApplied) {
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::VehicleVolume(), 1.0f);
    SoundManager& sound = *SoundManager::instance;
    // Music sources play at half the stored setting, so 0.5 gives 0.25 and the full 1.0 gives 0.5.
    // Sound effects follow their setting directly.
    EXPECT_FLOAT_EQ(sound.menuMusic->volume(), 0.25f);  // a fresh install plays music at 0.5 x 0.5
    EXPECT_FLOAT_EQ(sound.coin->volume(), 0.5f);
    SoundManager::SetMusicVolume(1.5f);
    SoundManager::SetSoundVolume(-0.2f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.0f);
    // The setters clamp 1.5 to 1 and -0.2 to 0 in the store; this call then brings the sources
    // into line before they are read.
    sound.UpdateSourceVolumes();
    EXPECT_FLOAT_EQ(sound.gameMusic->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.fuel->volume(), 0.0f);
    EXPECT_FLOAT_EQ(
        CarManager::instance->SelectedCar()->controller()->engineSound.backfire->volume(), 1.0f);
}

TEST_F(GameTest, ACoinLabelShowsItsAmount) {
    auto& coin = Make("coin").AddComponent<MapCoin>();
    auto& canvas = Make("Canvas", &coin.gameObject());
    coin.label = &canvas.AddComponent<platform::WorldText>();
    coin.labelCanvas = &canvas;
    coin.amount = 10;
    Frames(1);
    EXPECT_EQ(coin.label->text, "+10");
    EXPECT_FALSE(canvas.activeSelf());
}

TEST_F(GameTest, TheVehicleVolumeScalesEveryCarSoundIncludingCarsMadeLater) {
    using Tavrino::CarSystem2D::CarController2D;
    SoundManager::SetVehicleVolume(0.2f);
    SoundManager::instance->UpdateSourceVolumes();
    CarManager& cars = *CarManager::instance;
    // The ceiling is the engine's own maximum scaled by the 0.2 setting, with a small allowance
    // for float rounding.
    auto loudestAllowed = [](const CarController2D& drive) {
        return 0.2f * drive.engineSound.maxVolume + 1e-4f;
    };
    CarController2D* first = cars.SelectedCar()->controller();
    // Checking after a single frame catches an engine that starts too loud and only later settles;
    // the check after 120 frames covers the settled level and that the engine is heard at all.
    Frames(1);
    EXPECT_LE(first->engineSource()->volume(), loudestAllowed(*first));
    Frames(120);  // the engine's smoothing has long reached its target
    EXPECT_LE(first->engineSource()->volume(), loudestAllowed(*first));
    EXPECT_GT(first->engineSource()->volume(), 0.0f);

    cars.NextCar(GamePlayManager::instance->menuCarPosition->transform());
    Frames(120);
    CarController2D* later = cars.SelectedCar()->controller();
    // Makes sure the second half measures another controller, one reached after the volume was
    // set, and not the first car again.
    ASSERT_NE(later, first);
    EXPECT_LE(later->engineSource()->volume(), loudestAllowed(*later));
    EXPECT_FLOAT_EQ(later->engineSound.backfire->volume(), 0.2f);
}

TEST_F(GameTest, ThePedalsDriveOnlyInARun) {
    auto garageX = [] { return CarManager::instance->SelectedCar()->transform().position().x; };
    Frames(60);  // settles on its floor
    const float standing = garageX();
    Pedal(-1.0f);
    Frames(180);
    EXPECT_NEAR(garageX(), standing, 0.05f) << "the gas moved the car on show";
    Pedal(1.0f);
    Frames(180);
    EXPECT_NEAR(garageX(), standing, 0.05f) << "the brake moved the car on show";
    Pedal(0.0f);

    Map& map = AddMap(ShortMap());
    StartRun(map);
    const float start = garageX();
    Pedal(-1.0f);
    Frames(120);
    Pedal(0.0f);
    EXPECT_GT(garageX(), start + 1.0f) << "the gas must drive in a run";
    GamePlayManager::instance->GoToMenu();
    Frames(60);
    // The resting place is read afresh after 60 frames, because the car has come back from the
    // course and needs time to settle before any movement can be blamed on the pedal.
    const float backHome = garageX();
    Pedal(-1.0f);
    Frames(120);
    Pedal(0.0f);
    EXPECT_NEAR(garageX(), backHome, 0.05f) << "back in the garage the car stands still";
}
