/*
 * Plays runs to their end and checks what the game over screen shows, reports and pays, and when
 * its ads appear. BeginRun and EndRun from the fixture bring the screen up, and the tests leave it
 * by tapping its buttons. Ads come from a fake network that answers a load only when a test says
 * so, which lets a test put the answer before, during or after the screen. Best distance, ad
 * counts and preloads carry over between the cases of a loop, so the loops return to the garage
 * after each case and compare ad shows with a count taken at its start.
 */
#include "screens/run/game_over_ui.h"

#include <gtest/gtest.h>

#include <functional>

#include "gameplay/record_flag.h"
#include "gameplay/scene_one_fixture.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/ui/text.h"
#include "platform/video/position_constraint.h"
#include "platform/video/world_text.h"
#include "screens/menu/map_item_ui.h"
#include "screens/run/game_over_screen.h"

using platform::AdFormat;

namespace {

class GameOverTest : public SceneOneTest {
  protected:
    GameOverUI& over() { return *ui().gameover->GetComponent<GameOverUI>(); }
    platform::GameObject& doubler() { return *over().x2CoinBtn; }
    /// Delivers the rewarded preload that starting the ads ordered, or fails it.
    void SettleRewarded(bool fills) {
        // Id 0 means that no rewarded load has been ordered. The ASSERT leaves only this helper,
        // not the test that called it.
        const platform::AdId id = fake.LastLoad(AdFormat::Rewarded);
        ASSERT_NE(id, 0u);
        if (fills)
            fake.CompleteLoad(id);
        else
            fake.FailLoad(id);
        // The answer needs a frame to reach the game. Callers settle the ad before the run ends,
        // because the screen decides on its offer when it comes up.
        Frames(1);
    }
};

TEST_F(GameOverTest, ShowsTheRunReportsItAndRequestsAnInterstitial) {
    struct Case {
        int coins;
        float metres;
        const char* coinText;
        const char* distanceText;
    };
    // Metres are cut, not rounded: 0.4 shows as "0m" and 1234.9 as "1234m". Coins get a dot
    // between thousands, the distance here does not.
    for (Case c : {Case{0, 0.4f, "0", "0m"}, Case{1234, 1234.9f, "1.234", "1234m"}}) {
        SCOPED_TRACE(c.coinText);
        // Cleared for each case, so that the count of one "game_over" below speaks of this run
        // alone. Interstitial shows are not reset, hence the count kept beside it.
        events->Clear();
        const int showsBefore = InterstitialShows();
        BeginRun();
        EndRun(c.coins, c.metres);
        EXPECT_EQ(over().coin->text, c.coinText);
        EXPECT_EQ(over().distance->text, c.distanceText);
        EXPECT_EQ(GameOverUI::EarnedCoins(), c.coins);

        const auto* report = LastEvent("game_over");
        ASSERT_NE(report, nullptr);
        // std::get throws when the variant holds another type, so these lines check the type of
        // each reported value as well as the value.
        EXPECT_EQ(std::get<std::string>(report->Find("map")->value),
                  game().instantiatedMap->mapName);
        EXPECT_EQ(std::get<std::string>(report->Find("car")->value), car().model);
        EXPECT_EQ(std::get<int32_t>(report->Find("distance")->value), static_cast<int>(c.metres));
        EXPECT_EQ(std::get<int32_t>(report->Find("earned_coin")->value), c.coins);
        EXPECT_EQ(EventCount("game_over"), 1);

        // The interstitial preload has not come in: the request waits for it and shows it then.
        EXPECT_EQ(InterstitialShows(), showsBefore);
        fake.CompleteLoad(fake.LastLoad(AdFormat::Interstitial));
        Frames(1);
        EXPECT_EQ(InterstitialShows(), showsBefore + 1);
        // Closing also orders the load that the second case completes; without it that case would
        // have no fresh interstitial to wait for.
        fake.Close(
            fake.LastLoad(AdFormat::Interstitial));  // the player closes it; the next one preloads
        Frames(1);

        ASSERT_TRUE(Tap(*ui().gameover, "Panel/Garage"));
        ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
    }
}

TEST_F(GameOverTest, TheCameraMovesAsideWhileTheScreenIsUpAndComesBack) {
    platform::PositionConstraint& camera = *over().positionConstraint;
    // A copy, so it keeps the driving offset while the camera's own changes.
    const platform::Vector3 driving = camera.translationOffset;
    BeginRun();
    EndRun(0, 10.0f);
    // Only x changes for the screen; y and z must stay as they were while driving.
    EXPECT_EQ(camera.translationOffset,
              platform::Vector3(GameOverScreen::kCameraOffsetX, driving.y, driving.z));
    EXPECT_NE(driving.x, GameOverScreen::kCameraOffsetX) << "the test would prove nothing";
    ASSERT_TRUE(Tap(*ui().gameover, "Panel/Retry"));
    // The offset has to be back by the time the screen is hidden, exactly and not just nearly.
    ASSERT_TRUE(RunUntil([&] { return !ui().gameover->activeSelf(); }));
    EXPECT_EQ(camera.translationOffset, driving);
}

TEST_F(GameOverTest, DoublingAddsTheEarnedCoinsOnceAndToTheWalletOnly) {
    struct Case {
        int coins;
        const char* doubledText;
    };
    // With 1234 coins the wallet goes from 500 to 1734 at the end of the run and to 2968 after the
    // reward. With none, the offer and the ad still run their course but the balance stays at 500.
    for (Case c : {Case{1234, "2.468"}, Case{0, "0"}}) {
        SCOPED_TRACE(c.coins);
        // The ad must be ready before the run ends for the button to show. In the second case this
        // answers the load ordered by the Close at the end of the first.
        SettleRewarded(true);
        CoinManager::SetAMOUNT(500);
        events->Clear();
        BeginRun();
        EndRun(c.coins, 50.0f);
        // Taken after the run's own coins are counted and before the bonus, so a bonus counted as
        // coins picked up would show as a difference.
        const int missionCoins = MissionCounters::TotalCoin();
        EXPECT_TRUE(m_log.Contains("Rewarded ad ready: true"));
        ASSERT_TRUE(doubler().activeSelf());
        EXPECT_EQ(EventCount("ad_offer"), 1);

        ASSERT_TRUE(Tap(*ui().gameover, "DoubleCoins"));
        EXPECT_EQ(EventCount("ad_start"), 1);
        const platform::AdId ad = fake.LastLoad(AdFormat::Rewarded);
        EXPECT_EQ(fake.ShowCount(ad), 1);
        EXPECT_EQ(CoinManager::AMOUNT(), 500 + c.coins) << "nothing before the reward";

        fake.Reward(ad, "coins", 1);
        Frames(1);
        EXPECT_EQ(CoinManager::AMOUNT(), 500 + 2 * c.coins);
        EXPECT_EQ(over().coin->text, c.doubledText);
        EXPECT_FALSE(doubler().activeSelf());
        const auto* bonus = LastEvent("item_acquired");
        if (c.coins == 0) {
            EXPECT_EQ(bonus, nullptr) << "no coins moved, none reported";
        } else {
            ASSERT_NE(bonus, nullptr);
            EXPECT_EQ(std::get<std::string>(bonus->Find("transaction_context")->value),
                      "extra_coin");
            // The event reports the coins added, 1234, and not the doubled total of 2468. Its
            // amount is a double, unlike the whole numbers in "game_over".
            EXPECT_EQ(std::get<double>(bonus->Find("amount")->value), c.coins);
        }
        // The order matters here: "ad_complete" comes after the coins have been reported.
        EXPECT_EQ(EventNames().back(), "ad_complete");

        fake.Reward(ad, "coins", 1);  // a network that reports twice pays once
        Frames(1);
        EXPECT_EQ(CoinManager::AMOUNT(), 500 + 2 * c.coins);
        EXPECT_EQ(EventCount("ad_complete"), 1);
        EXPECT_EQ(MissionCounters::TotalCoin(), missionCoins) << "the bonus is no coin picked up";

        fake.Close(ad);  // the next rewarded ad preloads
        Frames(1);
        ASSERT_TRUE(Tap(*ui().gameover, "Panel/Garage"));
        ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
    }
}

TEST_F(GameOverTest, WithoutAReadyAdThereIsNoOfferAndNoButton) {
    SettleRewarded(false);
    BeginRun();
    EndRun(300, 50.0f);
    EXPECT_TRUE(m_log.Contains("Rewarded ad ready: false"));
    EXPECT_FALSE(doubler().activeSelf());
    EXPECT_FALSE(Tap(*ui().gameover, "DoubleCoins")) << "nothing there to press";
    // Calls the doubling directly, past the missing button: without a ready ad it must start
    // nothing and leave the earned coins at 300.
    over().ExtraCoin();
    Frames(1);
    EXPECT_EQ(EventCount("ad_offer"), 0);
    EXPECT_EQ(EventCount("ad_start"), 0);
    EXPECT_EQ(fake.ShowCount(fake.LastLoad(AdFormat::Rewarded)), 0);
    EXPECT_EQ(GameOverUI::EarnedCoins(), 300);
}

TEST_F(GameOverTest, RetryShowsNoFurtherAdAndTheNextGameOverRequestsOneAgain) {
    // Loaded before the run, so the first game over can show it at once instead of waiting for an
    // answer.
    fake.CompleteLoad(fake.LastLoad(AdFormat::Interstitial));
    Frames(1);
    BeginRun();
    EndRun(10, 20.0f);
    ASSERT_EQ(InterstitialShows(), 1);
    fake.Close(fake.LastLoad(AdFormat::Interstitial));
    Frames(1);
    // Counted after the Close and a frame, so the preload that closing orders is already in it.
    // Retry must then add neither a load nor a show.
    const int loads = fake.LoadCount(AdFormat::Interstitial);

    ASSERT_TRUE(Tap(*ui().gameover, "Panel/Retry"));
    ASSERT_TRUE(
        RunUntil([&] { return game().isPlaying() && TakesInput(*ui().gameplay) && Settled(); }));
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_EQ(fake.LoadCount(AdFormat::Interstitial), loads);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine().scene().FindObjectsOfType<Map>().size(), 1u) << "one live copy of the map";

    // Answers the preload left open since the Close. Retry has already started the next run, so
    // EndRun follows without a BeginRun.
    fake.CompleteLoad(fake.LastLoad(AdFormat::Interstitial));
    Frames(1);
    EndRun(0, 5.0f);
    EXPECT_EQ(InterstitialShows(), 2);
}

TEST_F(GameOverTest, AnInterstitialAnsweredAfterItsScreenHasGoneWaitsForTheNextGameOver) {
    struct Case {
        const char* leaveBy;
        std::function<bool()> arrived;
    };
    // Each way out comes with its own sign of arrival: a live, settled run after Retry, the garage
    // after Garage.
    const Case cases[] = {
        {"Panel/Retry",
         [&] { return game().isPlaying() && TakesInput(*ui().gameplay) && Settled(); }},
        {"Panel/Garage", [&] { return InGarage(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveBy);
        const int showsBefore = InterstitialShows();
        BeginRun();
        EndRun(10, 20.0f);
        ASSERT_EQ(InterstitialShows(), showsBefore) << "its load has not been answered yet";
        ASSERT_TRUE(Tap(*ui().gameover, c.leaveBy));
        ASSERT_TRUE(RunUntil(c.arrived));
        fake.CompleteLoad(fake.LastLoad(AdFormat::Interstitial));  // the late answer
        // Thirty frames give a wrongly timed show the chance to happen before it is ruled out.
        Frames(30);
        EXPECT_EQ(InterstitialShows(), showsBefore) << "shown over the next screen";
        // Retry has left a run going, which only needs to end; from the garage a new one has to
        // start first.
        if (!game().isPlaying()) BeginRun();
        EndRun(0, 5.0f);
        EXPECT_EQ(InterstitialShows(), showsBefore + 1) << "kept for the next game over";
        fake.Close(fake.LastLoad(AdFormat::Interstitial));
        Frames(1);
        ASSERT_TRUE(Tap(*ui().gameover, "Panel/Garage"));
        ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
    }
}

TEST_F(GameOverTest, LeavingForTheGarageEndsAtSpeedOneWithTheMenuShown) {
    BeginRun();
    EndRun(40, 120.0f);
    // Time stands still behind the game over screen, so the way to the garage has to work from a
    // time scale of zero.
    ASSERT_EQ(platform::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Tap(*ui().gameover, "Panel/Garage"));
    ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
    EXPECT_FALSE(ui().gameover->activeSelf());
    EXPECT_FALSE(ui().gameplay->activeSelf());
    EXPECT_FALSE(game().isPlaying());
    EXPECT_FALSE(game().instantiatedMap);
    // The car must be back at its place in the menu, not where the run ended.
    EXPECT_NEAR(car().transform().position().x, game().menuCarPosition->transform().position().x,
                0.05f);
    EXPECT_TRUE(game().menu->activeSelf());
    EXPECT_FALSE(game().gameplay->activeSelf());
    EXPECT_EQ(CoinManager::AMOUNT(), 40) << "the run's coins are kept";
}

TEST_F(GameOverTest, SaysWhyTheRunEndedAndMarksOnlyARunThatBeatAStandingBest) {
    struct Case {
        float metres;
        RunEnd reason;
        const char* reasonText;
        const char* title;
        bool newRecord;
        const char* best;  // beside the run's distance, this run counted
    };
    // One map, runs in this order: the first sets the best without beating one.
    const Case runs[] = {
        {300.0f, RunEnd::Fuel, "BENZİN BİTTİ", "OYUN BİTTİ", false, "300m"},
        {450.0f, RunEnd::Flipped, "ARABA DEVRİLDİ", "OYUN BİTTİ", true, "450m"},
        {450.0f, RunEnd::Finish, "BİTİŞ ÇİZGİSİNİ GEÇTİN", "TEBRİKLER!", false, "450m"},
        {120.0f, RunEnd::Unknown, "", "OYUN BİTTİ", false, "450m"}};
    // The first run makes 300 the best but has nothing to beat, so there is no sticker. 450 beats
    // 300 and gets it; a second 450 only equals the best and does not; 120 leaves the best at 450.
    // The order of the rows is therefore part of the test.
    for (const Case& c : runs) {
        SCOPED_TRACE(c.reasonText);
        BeginRun();
        // Written straight into the run's ledger, after BeginRun, so that the distance is exact
        // without any driving.
        game().ledger().distanceDriven = c.metres;
        // The call without a reason must give an empty reason line under the usual title.
        if (c.reason == RunEnd::Unknown)
            game().GameOver();
        else
            game().GameOver(c.reason);
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameover) && Settled(); }));
        EXPECT_EQ(over().endReason->text, c.reasonText);
        EXPECT_EQ(over().title->text, c.title);
        EXPECT_EQ(over().newRecord->activeSelf(), c.newRecord);
        EXPECT_EQ(over().bestDistance->text, c.best);
        ASSERT_TRUE(Tap(*ui().gameover, "Panel/Garage"));
        ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
    }
    EXPECT_EQ(MapManager::instance->maps.front()->MaxDistance(), 450);
}

TEST_F(GameOverTest, TheBestDistanceStandsOnTheCourseAndOnTheMapCard) {
    // Looked up anew on each call, because after Retry the live map may be another copy and a kept
    // pointer would belong to the old one.
    auto flagOfThisRun = [&] {
        return game().instantiatedMap->GetComponentInChildren<RecordFlag>();
    };
    BeginRun();
    ASSERT_NE(flagOfThisRun(), nullptr);
    EXPECT_FALSE(flagOfThisRun()->flag->activeSelf()) << "no best yet, no flag";
    game().ledger().distanceDriven = 1459.0f;
    game().GameOver(RunEnd::Fuel);
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameover) && Settled(); }));
    ASSERT_TRUE(Tap(*ui().gameover, "Panel/Retry"));
    ASSERT_TRUE(RunUntil([&] { return game().isPlaying() && Settled(); }));

    RecordFlag& record = *flagOfThisRun();
    EXPECT_TRUE(record.flag->activeSelf());
    EXPECT_EQ(record.label->text, "1.459 m");
    const float start = game().instantiatedMap->startPosition->transform().position().x;
    // The flag is measured from the course's start position, not from x = 0, with one world unit
    // to the metre: a start at x = 5 would put it at 1464.
    EXPECT_NEAR(record.transform().position().x - start, 1459.0f, 0.01f);

    EXPECT_EQ(MapItemUI::BestDistanceText(1459), "EN İYİ 1.459 m");
    EXPECT_EQ(MapItemUI::BestDistanceText(0), "") << "a map never driven shows no best";
}

}  // namespace
