#include "gameplay/trick_counter.h"

#include <gtest/gtest.h>

#include "economy/coin_manager.h"
#include "gameplay/game_play_manager.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/ui/text.h"
#include "screens/hud/trick_popup_ui.h"
#include "screens/run/game_over_ui.h"
#include "support/game_fixture.h"

namespace {

/// A run in play whose trick counter is fed flights frame by frame, as the car would feed it.
class TrickCounterTest : public GameTest {
  protected:
    TrickCounterTest() {
        StartRun(AddMap(ShortMap(300.0f)));
        RunUntil([] { return GamePlayManager::instance->isPlaying(); });
        counter = GamePlayManager::instance->instantiatedMap->GetComponent<TrickCounter>();
        Seconds(1.5);  // settled on its wheels: the drop onto the course is no flight
        counter->pay = TrickPaySpec{1.0f, 10, 50, 500.0f, 25};
    }
    /// A flight of `seconds` turning `degrees` (counter-clockwise positive), then a landing.
    void Fly(float seconds, float degrees) {
        // Airborne from take-off (frame 0, still at 0 degrees) to the last frame before the
        // landing.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f) - 1;
        for (int i = 0; i <= frames; ++i)
            counter->Step(false, degrees * i / frames, 1.0f / 60.0f, 0);
        counter->Step(true, degrees, 1.0f / 60.0f, 0);
        counter->Step(true, degrees, 1.0f / 60.0f, 0);  // a landing pays once
    }
    TrickPopupUI& Popup() { return *engine().scene().FindObjectOfType<TrickPopupUI>(true); }
    std::string Callout() { return Popup().textUI->text; }
    TrickCounter* counter = nullptr;
};

}  // namespace

TEST_F(TrickCounterTest, FlightsAndFullFlipsPayOnceOnLanding) {
    ASSERT_NE(counter, nullptr);
    struct Case {
        const char* name;
        float seconds;
        float degrees;
        int coins;
        const char* callout;
    };
    const Case cases[] = {
        {"a hop", 0.8f, 10.0f, 0, ""},
        {"a long flight", 2.4f, 0.0f, 24, "HAVADA 2,4 sn +24"},
        {"a back flip", 0.9f, 370.0f, 50, "TAKLA! +50"},
        {"two front flips, long", 1.5f, -725.0f, 115, "2x TAKLA! +100   HAVADA 1,5 sn +15"},
        {"nearly a flip", 0.9f, 350.0f, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popup().Show("");
        const int before = CoinManager::AMOUNT();
        const int pickedUp = MissionCounters::TotalCoin();
        Fly(c.seconds, c.degrees);
        EXPECT_EQ(CoinManager::AMOUNT() - before, c.coins);
        EXPECT_EQ(Callout(), c.callout);
        EXPECT_EQ(MissionCounters::TotalCoin(), pickedUp) << "a bonus is no coin picked up";
    }
    EXPECT_EQ(GameOverUI::EarnedCoins(), 24 + 50 + 115) << "the run's earnings hold the bonuses";
}

TEST_F(TrickCounterTest, EachMilestonePaysOnceAndOnlyThisRunsCounterCounts) {
    struct Step {
        int metres;
        int paid;
    };
    const Step steps[] = {{499, 0}, {500, 1}, {999, 1}, {500, 1}, {1600, 3}};
    const int before = CoinManager::AMOUNT();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.metres);
        counter->Step(true, 0.0f, 1.0f / 60.0f, step.metres);
        EXPECT_EQ(counter->MilestonesPaid(), step.paid);
        EXPECT_EQ(CoinManager::AMOUNT() - before, 25 * step.paid);
    }
    EXPECT_EQ(Callout(), "1.500 m! +25");
}
