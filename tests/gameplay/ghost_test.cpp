#include "gameplay/ghost_car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gameplay/car_manager.h"
#include "gameplay/friend_race.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/ghost_codec.h"
#include "gameplay/ghost_recorder.h"
#include "gameplay/ghost_store.h"
#include "gameplay/map_manager.h"
#include "gameplay/play_notices.h"
#include "platform/core/time.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"

namespace {

// Where the run's car was after some fixed steps of its run: its body and its wheels.
struct Pose {
    platform::Vector2 body;
    float rotation = 0.0f;
    std::vector<platform::Vector2> wheels;
};

Pose PoseOf(const Car& car) {
    Pose pose{car.transform().position(), car.transform().rotation(), {}};
    for (const auto& wheel : car.controller()->wheels)
        pose.wheels.push_back(wheel->transform().position());
    return pose;
}

float Degrees(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return std::abs(d);
}

class GhostTest : public GameTest {
  protected:
    Map& Course() { return *MapManager::instance->maps.front(); }
    GamePlayManager& Game() { return *GamePlayManager::instance; }
    Map& Running() { return *Game().instantiatedMap; }
    GhostCar& Ghost() {
        return *Running()
                    .gameObject()
                    .transform()
                    .Find("Ghost")
                    ->gameObject()
                    .GetComponent<GhostCar>();
    }

    /// A run on the first course with the gas held for `seconds` of its game time (from its
    /// set-up), ended there; `each` sees every frame of it.
    void Drive(float seconds, const std::function<void()>& each = {}) {
        StartRun(Course());
        ASSERT_TRUE(RunUntil([&] { return Game().isPlaying(); }));
        Pedal(-1.0f);
        auto* recorder = Running().GetComponent<GhostRecorder>();
        ASSERT_TRUE(RunUntil(
            [&] {
                if (each) each();
                return recorder->steps() * platform::Time::fixedDeltaTime() >= seconds;
            },
            120.0));
        Pedal(0.0f);
        Game().GameOver(RunEnd::Unknown);
        UIController& ui = *UIController::instance;
        ASSERT_TRUE(RunUntil([&] { return ui.gameover->activeSelf() && ui.queue.empty(); }));
        BackToGarage(ui.gameover);
    }
    /// Leaves the run's screen for the garage, as its garage button does.
    void BackToGarage(UIController::Screen& from) {
        UIController& ui = *UIController::instance;
        ui.HideUI(from, true);
        Game().GoToMenu();
        ui.ShowUI(ui.menu);
        ASSERT_TRUE(RunUntil([&] { return ui.queue.empty() && ui.menu->activeSelf(); }));
    }
    /// Starts a run on the first course and waits until its ghost has been looked for.
    void BeginRun() {
        StartRun(Course());
        ASSERT_TRUE(
            RunUntil([&] { return Game().isPlaying() && UIController::instance->queue.empty(); }));
        Frames(2);  // the run's copy of the course has started
    }
};

}  // namespace

TEST_F(GhostTest, TheBestRunReplaysWithinCentimetresOfItsPath) {
    std::map<int, Pose> path;  // by the run's fixed steps
    Drive(6.0f, [&] {
        if (auto* recorder = Running().GetComponent<GhostRecorder>())
            path[recorder->steps()] = PoseOf(*CarManager::Selected());
    });
    const std::optional<GhostTrack> stored = GhostStore::Current().Load(Course().ID);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->carID, CarManager::Selected()->ID);
    EXPECT_EQ(stored->wheelCount, 2);
    EXPECT_GT(stored->distance, 20);

    // A ghost is a few kilobytes a minute.
    const double minutes = stored->Duration() / 60.0;
    EXPECT_LT(static_cast<double>(GhostCodec::Encode(*stored)->size()) / minutes, 6000.0);

    // The steps the recording reaches: a frame every other one, up to the last before the end.
    const int lastRecorded = 2 * static_cast<int>(stored->frames.size() - 1);

    // The next run stands still at the start while the ghost drives the first run again.
    StartRun(Course());
    ASSERT_TRUE(RunUntil([&] { return Game().isPlaying(); }));
    Pedal(1.0f);
    size_t compared = 0;
    float worst = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&] {
            GhostCar& ghost = Ghost();
            if (!ghost.body()) return false;
            auto seen = path.find(ghost.steps());
            if (seen != path.end() && seen->first > 0 && seen->first <= lastRecorded) {
                const Pose& was = seen->second;
                const auto& body = ghost.body()->transform();
                worst = std::max(worst, platform::Vector2::Distance(body.position(), was.body));
                EXPECT_LT(Degrees(body.rotation(), was.rotation), 2.0f) << seen->first;
                size_t w = 0;
                for (platform::Transform* child : body.children())
                    if (child->gameObject().name() == "GhostWheel")
                        worst = std::max(worst, platform::Vector2::Distance(child->position(),
                                                                            was.wheels.at(w++)));
                ++compared;
            }
            return ghost.steps() >= path.rbegin()->first + 50;
        },
        120.0));
    EXPECT_GT(compared, 250u);
    EXPECT_LT(worst, 0.04f) << "metres off the recorded path, at worst";
    // Past its end the ghost waits where its run ended.
    EXPECT_LT(platform::Vector2::Distance(Ghost().body()->transform().position(),
                                          stored->frames.back().position),
              1e-3f);
}

TEST_F(GhostTest, ARunThatBeatsTheGhostReplacesItAndSaysSo) {
    std::vector<std::string> callouts;
    PlayNotices::Current().trickPaid.Add(
        Make("Listener"), [&](const std::string& text) { callouts.push_back(text); });
    Drive(5.0f);
    const int first = GhostStore::Current().Load(Course().ID)->distance;
    EXPECT_TRUE(callouts.empty() || callouts.back() != GhostCar::kBeatOwn) << "no ghost to beat";

    Drive(2.5f);  // shorter: the ghost stays
    EXPECT_EQ(GhostStore::Current().Load(Course().ID)->distance, first);
    EXPECT_EQ(std::count(callouts.begin(), callouts.end(), GhostCar::kBeatOwn), 0);

    Drive(8.0f);  // further: it is the new ghost, and passing the old one said so once
    const int better = GhostStore::Current().Load(Course().ID)->distance;
    EXPECT_GT(better, first);
    EXPECT_EQ(std::count(callouts.begin(), callouts.end(), GhostCar::kBeatOwn), 1);

    // A game started again finds it in its file.
    Restart();
    ASSERT_TRUE(GhostStore::Current().Load(Course().ID));
    EXPECT_EQ(GhostStore::Current().Load(Course().ID)->distance, better);
}

TEST_F(GhostTest, TheSwitchHidesTheOwnGhostButNotAFriendsRace) {
    Drive(3.0f);
    GhostStore::SetIsOn(false);
    BeginRun();
    EXPECT_EQ(Ghost().body(), nullptr);
    EXPECT_EQ(Running().gameObject().transform().Find("Ghost")->childCount(), 0u);

    // A friend's race is asked for: it shows, named, with the switch off.
    GhostTrack friendTrack = *GhostStore::Current().Load(Course().ID);
    FriendRace::Current().Begin(friendTrack);
    Game().Retry();
    ASSERT_TRUE(RunUntil([&] {
        return Game().isPlaying() && UIController::instance->queue.empty() &&
               !UIController::instance->loading->activeSelf();
    }));
    ASSERT_NE(Ghost().body(), nullptr);
    EXPECT_EQ(Ghost().name(), FriendRace::kName);
    // The garage ends the race; with the switch on again the own ghost is back, unnamed.
    BackToGarage(UIController::instance->gameplay);
    EXPECT_FALSE(FriendRace::Current().IsOn());
    GhostStore::SetIsOn(true);
    BeginRun();
    ASSERT_NE(Ghost().body(), nullptr);
    EXPECT_TRUE(Ghost().name().empty());
}
