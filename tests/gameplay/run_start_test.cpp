// A new run starts from nothing, whatever the run before it did and however it was left.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gameplay/map.h"
#include "gameplay/play_notices.h"
#include "gameplay/run_ledger.h"
#include "missions/mission_counters.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/text.h"
#include "scene_one_fixture.h"
#include "screens/hud/trick_popup_ui.h"
#include "screens/menu/map_item_ui.h"
#include "screens/menu/menu_ui.h"

namespace {

// Puts a running car anywhere on the course and starts the next run through the map list. SetDown
// and StartFromTheMapList return void because the ASSERT macros need that of the functions they
// stand in.
class RunStartTest : public SceneOneTest {
  protected:
    /// The run's car set down `metres` along the course, on its wheels or on its roof.
    void SetDown(float metres, bool onItsRoof) {
        const platform::Vector2 start =
            game().instantiatedMap->startPosition->transform().position();
        // Cast from 500 above the start's height over a length of 1000, the ray finds ground as
        // far as 500 below that height too, so the course may climb or fall on the way.
        const platform::Vector2 above = start + platform::Vector2{metres, 500.0f};
        const auto ground =
            platform::Physics2D::Raycast(above, {0.0f, -1.0f}, 1000.0f, game().carRaycastMask);
        ASSERT_TRUE(ground) << "no ground under " << metres << " m";
        platform::GameObject& spot = Make("Spot");
        // The spot lies 1.5 above the ground that was hit, so the car is not set down inside the
        // course.
        spot.transform().SetPositionAndRotation(ground.point + platform::Vector2{0.0f, 1.5f},
                                                onItsRoof ? 180.0f : 0.0f);
        car().Respawn(spot.transform());
    }
    const std::string& Callout() {
        return engine().scene().FindObjectOfType<TrickPopupUI>(true)->textUI->text;
    }
    // The same three conditions BeginRun waits for, so a later run is judged from the same point
    // as the first.
    bool Driving() { return game().isPlaying() && TakesInput(*ui().gameplay) && Settled(); }
    void StartFromTheMapList() {
        // InGarage also wants the loading screen gone and the time scale back at 1, so Play is
        // tapped only once the old run has been left.
        ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
        ASSERT_TRUE(Tap(*ui().menu, "Play"));
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().maps) && Settled(); }));
        // The tile is picked by the map it holds, so the order in which the search returns the
        // tiles does not matter.
        MapItemUI* first = nullptr;
        for (auto* tile : engine().scene().FindObjectsOfType<MapItemUI>())
            if (tile->map.get() == MapManager::instance->maps.front().get()) first = tile;
        ASSERT_NE(first, nullptr);
        // The row finds its place over the list's first frames (centred or from the left edge,
        // once its new cards are measured); a thumb taps a card that stands still.
        auto& touch = engine().Module<platform::UISystem>();
        // Empty at first, so the first look never counts as still: two looks in a row must give
        // the same centre. A look that finds no centre empties it again.
        std::optional<platform::Vector2> before;
        ASSERT_TRUE(RunUntil([&] {
            const auto now = touch.ControlCenter(first->gameObject());
            const bool still = now && before && *now == *before;
            before = now;
            return still;
        }));
        ASSERT_TRUE(touch.TapControl(first->gameObject()));
    }
};

enum class Ending { LongRunOutOfFuel, FlippedFarAlong, LeftFromPauseFarAlong };
enum class Route { RetryFromGameOver, RetryFromPause, GarageThenMapList };

struct Start {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    Ending ending;
    // The test only asks whether this is GarageThenMapList. Both retry values tap Retry on the
    // screen the ending leads to, so the list of cases has to pair them rightly.
    Route route;
};

class EveryRunStart : public RunStartTest, public ::testing::WithParamInterface<Start> {};

}  // namespace

TEST_P(EveryRunStart, StartsWithoutCoinsCalloutsOrCountsOfTheRunBefore) {
    const Start& c = GetParam();
    BeginRun();
    // Far along, the milestones up to there are paid; the next run must not pay them again.
    SetDown(1250.0f, c.ending == Ending::FlippedFarAlong);
    // The old run must have been paid for distance before it ends, or there would be nothing for
    // the next run to pay twice.
    ASSERT_TRUE(RunUntil([&] { return game().ledger().Coins(RunCoins::Distance) > 0; }, 5.0));
    if (c.ending == Ending::LongRunOutOfFuel) {
        game().GameOver(RunEnd::Fuel);
    } else if (c.ending == Ending::FlippedFarAlong) {
        // Nothing here calls GameOver: the run has to end by itself, and its cause is checked
        // next.
        ASSERT_TRUE(RunUntil([&] { return !game().isPlaying(); }, 10.0)) << "lies on its roof";
        EXPECT_EQ(game().ledger().End(), RunEnd::Flipped);
    }
    if (c.ending == Ending::LeftFromPauseFarAlong) {
        ASSERT_TRUE(Tap(*ui().gameplay, "Pause"));
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().pause) && Settled(); }));
    } else {
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameover) && Settled(); }));
    }
    platform::GameObject& screen =
        c.ending == Ending::LeftFromPauseFarAlong ? *ui().pause : *ui().gameover;

    std::vector<std::string> callouts;  // every callout from here on
    // Catches a callout even if its text is gone by the time a frame is checked, and covers the
    // way into the new run as well as its first second.
    PlayNotices::Current().trickPaid.Add(Make("Ear"),
                                         [&](const std::string& t) { callouts.push_back(t); });
    // Read once the old run is over or paused and before the new one is asked for, so coins paid
    // during the change show up as a difference.
    const int wallet = CoinManager::AMOUNT();
    const int pickedUp = MissionCounters::TotalCoin();
    if (c.route == Route::GarageThenMapList) {
        ASSERT_TRUE(Tap(screen, "Panel/Garage"));
        StartFromTheMapList();
    } else {
        ASSERT_TRUE(Tap(screen, "Panel/Retry"));
    }
    ASSERT_TRUE(RunUntil([&] { return Driving(); }));
    // A second of the new run standing at its start: its odometer reads 0 from its first frame.
    for (int frame = 0; frame < 60; ++frame) {
        // One frame at a time, so a failure names the first frame that paid or showed something.
        Frames(1);
        ASSERT_EQ(CoinManager::AMOUNT(), wallet) << "frame " << frame;
        ASSERT_EQ(MissionCounters::TotalCoin(), pickedUp);
        ASSERT_EQ(Callout(), "") << "frame " << frame;
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(callouts.empty()) << callouts.front();
    EXPECT_EQ(game().ledger().Coins(), 0);
    EXPECT_EQ(game().ledger().Tricks(), 0);
    EXPECT_EQ(game().ledger().End(), RunEnd::Unknown);
    EXPECT_LT(game().ledger().Distance(), 5);
}

// Three endings, each left by its own retry and by way of the garage, give 3 x 2 = 6 cases.
INSTANTIATE_TEST_SUITE_P(
    Starts, EveryRunStart,
    ::testing::Values(
        Start{"RetryAfterALongRun", Ending::LongRunOutOfFuel, Route::RetryFromGameOver},
        Start{"MapListAfterALongRun", Ending::LongRunOutOfFuel, Route::GarageThenMapList},
        Start{"RetryAfterAFlippedEnd", Ending::FlippedFarAlong, Route::RetryFromGameOver},
        Start{"MapListAfterAFlippedEnd", Ending::FlippedFarAlong, Route::GarageThenMapList},
        Start{"RetryFromThePause", Ending::LeftFromPauseFarAlong, Route::RetryFromPause},
        Start{"GarageFromThePauseThenTheMapList", Ending::LeftFromPauseFarAlong,
              Route::GarageThenMapList}),
    [](const auto& info) { return std::string(info.param.name); });
