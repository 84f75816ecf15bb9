/*
 * Plays whole runs through the real managers and screens: set-up behind the loading screen,
 * retries, a drive to the finish, the return to the garage and leaving before the course is shown.
 * The tests steer with StartRun and Pedal and wait with RunUntil, because play starts before the
 * gameplay screen appears and the two moments are checked separately. Results are then read back
 * from state the managers share: the map's records, the coin balance, the mission counters, the
 * time scale and the camera's sources.
 */
#include "gameplay/game_play_manager.h"

#include <gtest/gtest.h>

#include "economy/coin_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/map_manager.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/time.h"
#include "platform/video/position_constraint.h"
#include "screens/hud/distance_ui.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {

// Adds 0 or 1 per map found, so a copy that exists but is switched off, itself or through a
// parent, does not count. Courses merely registered with the map manager don't count either: the
// garage test expects 0 while its map is still registered.
size_t LiveMapCopies(platform::Engine& engine) {
    size_t copies = 0;
    for (Map* map : engine.scene().FindObjectsOfType<Map>(false))
        copies += map->gameObject().activeInHierarchy();
    return copies;
}

}  // namespace

TEST_F(GameTest, ARunIsSetUpBehindTheLoadingScreenWithHalfSecondPauses) {
    Map& map = *MapManager::instance->maps.front();
    UIController& ui = *UIController::instance;
    StartRun(map);
    ASSERT_TRUE(RunUntil([&] { return ui.loading->activeSelf() && ui.queue.empty(); }));
    // The clock starts once the loading screen is up and the queue has drained, so the screen
    // change itself is not part of the measured pause.
    const double shown = engine().time().time;
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
    EXPECT_NEAR(engine().time().time - shown, 0.5, 0.03);
    ASSERT_TRUE(RunUntil([&] { return ui.gameplay->activeSelf(); }));
    EXPECT_GE(engine().time().time - shown, 1.0 - 0.03);  // and the course is only revealed after

    // The camera follows the car alone, and the garage world is gone.
    auto& sources = GamePlayManager::instance->cameraConstraint->GetSources();
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].sourceTransform.get(), &CarManager::instance->SelectedCar()->gameObject());
    EXPECT_FALSE(GamePlayManager::instance->menu->activeSelf());

    // A retry waits only the second half second, and twice in a row leaves one live course.
    for (int retry = 0; retry < 2; ++retry) {
        GamePlayManager::instance->Retry();
        ASSERT_TRUE(RunUntil([&] {
            return ui.loading->activeSelf() && ui.queue.empty() &&
                   GamePlayManager::instance->isPlaying();
        }));
        const double restarted = engine().time().time;
        ASSERT_TRUE(
            RunUntil([&] { return !ui.loading->activeSelf() && ui.gameplay->activeSelf(); }));
        // Timed from the moment play starts again: 0.9 s has room for one half-second pause and
        // the screen change, but not for two pauses.
        EXPECT_LT(engine().time().time - restarted, 0.9);
    }
    Frames(1);
    EXPECT_EQ(LiveMapCopies(engine()), 1u);
    EXPECT_FALSE(GamePlayManager::instance->menu->activeSelf());
}

TEST_F(GameTest, DrivingAShortCourseToItsFinishRecordsEverything) {
    // The sink has to be in place before the run starts, as the order of its events is checked at
    // the end.
    auto& events = engine().Module<platform::AnalyticsService>().UseRecordingSink();
    Map& map = AddMap(ShortMap(120.0f));
    CoinManager::SetAMOUNT(100);
    StartRun(map);
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
    Pedal(-1.0f);
    ASSERT_TRUE(RunUntil([] { return !GamePlayManager::instance->isPlaying(); }, 120.0));
    Pedal(0.0f);

    const int distance = GamePlayManager::instance->ledger().Distance();
    EXPECT_GE(distance, 110);  // ended at the finish, not earlier
    EXPECT_EQ(map.MaxDistance(), distance);
    EXPECT_EQ(map.TotalPlayCount(), 1);
    EXPECT_EQ(MissionCounters::TotalPlayCount(), 1);
    EXPECT_EQ(CoinManager::AMOUNT(), 100 + 15);  // three coins of 5
    // The balance includes the 100 set beforehand; this counter holds just the 15 picked up.
    EXPECT_EQ(MissionCounters::TotalCoin(), 15);
    EXPECT_EQ(MissionCounters::CollectedFuelCount(), 1);
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);  // frozen behind the game-over screen
    // The finish ended the run first, then reported it.
    std::vector<std::string> names;
    for (auto& e : events.events()) names.push_back(e.name);
    auto complete = std::find(names.begin(), names.end(), "game_complete");
    ASSERT_NE(complete, names.end());
    // The two events must be neighbours: another one recorded between them fails the test.
    EXPECT_EQ(*(complete + 1), "level_complete");

    // A second run that ends lower keeps the best distance but counts the play.
    GamePlayManager::instance->Retry();
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
    Pedal(0.0f);
    // Thirty frames without gas keep this run far short of the first one's distance.
    Frames(30);
    GamePlayManager::instance->GameOver();
    EXPECT_EQ(map.MaxDistance(), distance);
    EXPECT_EQ(map.TotalPlayCount(), 2);
    EXPECT_EQ(MissionCounters::TotalPlayCount(), 2);
}

TEST_F(GameTest, GoingToTheGarageRestoresGameSpeedAndTheGarageCar) {
    Map& map = AddMap(ShortMap());
    StartRun(map);
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
    GamePlayManager::instance->GameOver();
    GamePlayManager::instance->GoToMenu();
    // Checked before another frame runs, so GoToMenu has to restore the speed and swap the worlds
    // within the call. The count of live courses is read a frame later.
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(GamePlayManager::instance->menu->activeSelf());
    EXPECT_FALSE(GamePlayManager::instance->gameplay->activeSelf());
    Frames(1);
    EXPECT_EQ(LiveMapCopies(engine()), 0u);
    auto& sources = GamePlayManager::instance->cameraConstraint->GetSources();
    // Still a single source: the garage target replaces the car instead of joining it.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].sourceTransform.get(),
              GamePlayManager::instance->garageCameraTarget.get());
    auto spot = GamePlayManager::instance->menuCarPosition->transform().position();
    EXPECT_NEAR(CarManager::instance->SelectedCar()->transform().position().x, spot.x, 0.5f);
}

TEST_F(GameTest, ARunLeftBeforeItIsRevealedStaysHidden) {
    Map& map = AddMap(ShortMap());
    UIController& ui = *UIController::instance;
    StartRun(map);
    ASSERT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
    GamePlayManager::instance->GameOver();
    GamePlayManager::instance->GoToMenu();
    ui.HideUI(ui.loading);
    // Long enough to outlast the half-second pause that was still pending when the run was left,
    // so a late reveal would show up here.
    Seconds(1.5);
    EXPECT_FALSE(ui.gameplay->activeSelf());
    EXPECT_FALSE(ui.loading->activeSelf());
    EXPECT_FALSE(GamePlayManager::instance->isPlaying());
}
