#include "gameplay/car.h"

#include <gtest/gtest.h>

#include "audio/sound_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_coin.h"
#include "gameplay/map_manager.h"
#include "missions/mission_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/video/world_text.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"
#include "vehicle/car_controller2d.h"
#include "screens/hud/clock_ui.h"
#include "gameplay/distance_ui.h"
#include "screens/hud/needle_gauge_ui.h"

namespace {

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
    void LieOnItsRoof() {
        auto p = car->transform().position();
        car->transform().SetPositionAndRotation({p.x, p.y + 1.0f}, 180.0f);
        car->controller()->Stop();
    }
    bool Over() const { return !GamePlayManager::instance->isPlaying(); }
    Map* map = nullptr;
    Car* car = nullptr;
};

}  // namespace

TEST_F(RunningCarTest, AnEmptyTankEndsTheRunFiveSecondsLater) {
    drive().fuel.amount = 0.0f;
    Seconds(4.8);
    EXPECT_FALSE(Over());
    Seconds(0.4);
    EXPECT_TRUE(Over());
}

TEST_F(RunningCarTest, LyingStillOnItsRoofEndsTheRunAfterTwoSeconds) {
    LieOnItsRoof();
    Seconds(1.5);  // lands on its roof and lies there
    ASSERT_FALSE(Over());
    Seconds(2.0);
    EXPECT_TRUE(Over());
}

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

TEST_F(RunningCarTest, DistanceCountsFromTheStartAndNeverGoesNegative) {
    Pedal(1.0f);  // reverse behind the start
    Seconds(4.0);
    Pedal(0.0f);
    EXPECT_LT(car->transform().position().x, map->startPosition->transform().position().x);
    EXPECT_LT(DistanceUI::instance->_distance, 0.0f);
    EXPECT_EQ(DistanceUI::instance->Distance(), 0);
    EXPECT_EQ(DistanceUI::instance->textUI->text, "0m");
}

TEST_F(RunningCarTest, PickupsPayOnceAndFuelFillsTheTank) {
    Pedal(-1.0f);
    drive().fuel.amount = drive().fuel.tankCapacity * 0.5f;
    RunUntil([&] { return MissionManager::CollectedFuelCount() > 0; }, 20.0);
    Pedal(0.0f);
    EXPECT_EQ(MissionManager::CollectedFuelCount(), 1);
    EXPECT_GT(drive().fuel.amount, drive().fuel.tankCapacity * 0.98f);
    EXPECT_EQ(CoinManager::AMOUNT(), 15);  // the row of three coins, each once
    EXPECT_EQ(MissionManager::TotalCoin(), 15);
}

TEST_F(RunningCarTest, TheRevNeedleStopsAtFullScale) {
    auto* rev = engine().scene().FindObjectOfType<RpmBarUI>();
    ASSERT_NE(rev, nullptr);
    drive().maxTorque = 10.0f;  // any spin is beyond full scale
    Pedal(-1.0f);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(rev->angle, rev->maxAngle);
    EXPECT_NEAR(rev->needle->transform().rotation(), rev->needleStartAngle - rev->maxAngle, 0.01f);
}

TEST_F(GameTest, TheClockShowsTheDevicesLocalTime) {
    auto device = std::make_unique<RecordingDevice>();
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
    EXPECT_FLOAT_EQ(sound.menuMusic->volume(), 0.25f);  // a fresh install plays music at 0.5 x 0.5
    EXPECT_FLOAT_EQ(sound.coin->volume(), 0.5f);
    SoundManager::SetMusicVolume(1.5f);
    SoundManager::SetSoundVolume(-0.2f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.0f);
    sound.UpdateSourceVolumes();
    EXPECT_FLOAT_EQ(sound.gameMusic->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sound.fuel->volume(), 0.0f);
    EXPECT_FLOAT_EQ(CarManager::instance->SelectedCar()->controller()->engineSound.backfire->volume(), 1.0f);
    SoundManager::SetVehicleVolume(0.4f);
    sound.UpdateSourceVolumes();  // reaches the car on view through the sources it registered
    EXPECT_FLOAT_EQ(
        CarManager::instance->SelectedCar()->controller()->engineSound.backfire->volume(), 0.4f);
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
