/*
 * Checks the pause screen: pausing and resuming by button and by Esc, leaving the run from it, and
 * the pause that follows when the game goes out of sight. Pause waits until the screen takes
 * input, while Resume only presses, so a test can look at the moment before the fades end. Time
 * scale, the engine sound and which screen takes input are the state these tests follow. A table
 * of window events is checked apart from the game, and the last test lets a pause and the end of a
 * run meet in one frame.
 */
#include "screens/run/pause_ui.h"

#include <gtest/gtest.h>

#include "gameplay/scene_one_fixture.h"
#include "missions/mission_counters.h"
#include "missions/mission_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/video/window_backend.h"
#include "screens/hud/gameplay_ui.h"

#include <SDL.h>

#include <optional>

namespace {

class PauseTest : public SceneOneTest {
  protected:
    enum class Way { Button, Esc };

    // Time must stand still right after the press, before the screen has faded in; only then does
    // the helper wait for the screen to take input.
    void Pause(Way way) {
        if (way == Way::Button)
            ASSERT_TRUE(Tap(*ui().gameplay, "Pause"));
        else
            PressEsc();
        ASSERT_EQ(platform::Time::timeScale(), 0.0f);
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().pause) && Settled(); }));
    }
    // Returns without waiting for the fades. Callers that need the gameplay screen back wait for
    // it themselves.
    void Resume(Way way) {
        if (way == Way::Button)
            ASSERT_TRUE(Tap(*ui().pause, "Panel/Resume"));
        else
            PressEsc();
    }
};

TEST_F(PauseTest, ResumeRunsTheGameAgainBeforeTheFadesAndTheEngineGoesOn) {
    for (Way pause : {Way::Button, Way::Esc})
        for (Way resume : {Way::Button, Way::Esc}) {
            SCOPED_TRACE(testing::Message()
                         << "pause " << int(pause) << ", resume " << int(resume));
            BeginRun();
            ASSERT_TRUE(engineSound().isPlaying());
            Pause(pause);
            EXPECT_TRUE(engineSound().isPaused());
            // The sound's position and the game's clock are both noted here: the clock must not
            // move during the pause, and the sound must not start over after it.
            const float engineAt = engineSound().time();
            const double frozenAt = engine().time().time;
            Frames(30);
            // Exact equality holds because a time scale of zero adds nothing to the clock, however
            // many frames pass.
            EXPECT_EQ(engine().time().time, frozenAt) << "frozen while the pause screen is up";

            Resume(resume);
            // Checked before any wait: speed is back at one while the pause screen is still
            // visible and the gameplay screen does not yet take input.
            EXPECT_EQ(platform::Time::timeScale(), 1.0f);
            EXPECT_TRUE(ui().pause->activeSelf()) << "the fades have only begun";
            EXPECT_FALSE(TakesInput(*ui().gameplay));
            EXPECT_TRUE(engineSound().isPlaying());
            // A loop started afresh would report a smaller time than the one noted at the pause.
            EXPECT_GE(engineSound().time(), engineAt) << "the loop goes on where it stopped";
            const double resumedAt = engine().time().time;
            Frames(5);
            EXPECT_GT(engine().time().time, resumedAt) << "the car moves during the fades";

            ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameplay) && Settled(); }));
            EXPECT_FALSE(ui().pause->activeSelf());
            EXPECT_TRUE(game().isPlaying());

            // Pauses once more to leave by the garage button, so the next pair of ways starts from
            // the garage too.
            ASSERT_TRUE(Tap(*ui().gameplay, "Pause"));
            ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().pause) && Settled(); }));
            ASSERT_TRUE(Tap(*ui().pause, "Panel/Garage"));
            ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
        }
}

TEST_F(PauseTest, PausingSilencesAHeldHornButOnlyHoldsTheEngine) {
    BeginRun();
    platform::AudioSource& horn =
        *car().transform().Find("Horn")->gameObject().GetComponent<platform::AudioSource>();
    // If both were the same source, the two different expectations below could not be told apart.
    ASSERT_NE(&horn, &engineSound());
    auto& input = engine().Module<platform::UISystem>();
    // Pressed and not released, so the horn is still held down when the pause comes.
    ASSERT_TRUE(input.PressControl(ui().gameplay->transform().Find("Horn")->gameObject(), 3));
    Frames(1);
    ASSERT_TRUE(horn.isPlaying());
    Pause(Way::Esc);
    // The horn is stopped outright, while the engine sound is only paused and can go on from its
    // place.
    EXPECT_FALSE(horn.isPlaying());
    EXPECT_TRUE(engineSound().isPaused());
}

TEST_F(PauseTest, EscDoesNothingWhileTheGameplayScreenIsStillFadingIn) {
    // Uses StartRun and waits only for the screen to be active, to catch the stretch in which it
    // is visible but takes no input yet.
    StartRun(*MapManager::instance->maps.front());
    ASSERT_TRUE(RunUntil([&] { return ui().gameplay->activeSelf(); }));
    ASSERT_FALSE(TakesInput(*ui().gameplay));
    PressEsc();
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameplay) && Settled(); }));
    // The early press must be dropped and not kept: once the fade is over, no pause may follow
    // from it.
    EXPECT_FALSE(ui().pause->activeSelf());
}

TEST_F(PauseTest, ARunLeftFromThePauseScreenRecordsNothing) {
    // An interstitial is ready from the start, so a request made by mistake would show at once and
    // the zero shows below mean something.
    fake.CompleteLoad(fake.LastLoad(platform::AdFormat::Interstitial));
    Frames(1);
    struct Case {
        const char* button;
        bool playingAfter;
    };
    for (Case c : {Case{"Panel/Garage", false}, Case{"Panel/Retry", true}}) {
        SCOPED_TRACE(c.button);
        events->Clear();
        BeginRun();
        // The stored record lives under the map's ID, shared by the prototype and its live copy.
        Map& map = *MapManager::instance->selectedMap;
        // A distance above the standing best of zero: if leaving recorded the run, MaxDistance
        // would read 75.
        game().ledger().distanceDriven = 75.0f;
        Pause(Way::Button);
        ASSERT_TRUE(Tap(*ui().pause, c.button));
        // One condition for both buttons: loading and pause screens gone and time running, whether
        // that ends in the menu or in a new run.
        ASSERT_TRUE(RunUntil([&] {
            return Settled() && !ui().loading->activeSelf() &&
                   platform::Time::timeScale() == 1.0f && !ui().pause->activeSelf();
        }));
        EXPECT_EQ(game().isPlaying(), c.playingAfter);
        EXPECT_EQ(map.MaxDistance(), 0);
        EXPECT_EQ(map.TotalPlayCount(), 0);
        EXPECT_EQ(MissionCounters::TotalPlayCount(), 0);
        EXPECT_EQ(EventCount("game_over"), 0);
        EXPECT_EQ(EventCount("level_fail"), 0);
        EXPECT_EQ(InterstitialShows(), 0);
        // Just one of the two screens may take input, the menu after Garage and the gameplay
        // screen after Retry.
        EXPECT_EQ(TakesInput(*ui().menu), !c.playingAfter);
        EXPECT_EQ(TakesInput(*ui().gameplay), c.playingAfter);
        // Retry leaves a run going, so it is paused again and left by the garage button before the
        // test ends.
        if (c.playingAfter) {
            EXPECT_EQ(engine().scene().FindObjectsOfType<Map>().size(), 1u);
            Pause(Way::Esc);
            ASSERT_TRUE(Tap(*ui().pause, "Panel/Garage"));
            ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
        }
    }
}

// A hidden tab, a minimised window or a locked phone.
void GoAway(platform::Engine& engine, bool away) {
    engine.SetApplicationPaused(away);
}

TEST_F(PauseTest, ARunThatGoesOutOfSightComesBackPausedAndQuietWhereverItWas) {
    enum class When { Driving, FadingIn, Loading };
    // Driving starts from a full BeginRun, FadingIn stops as soon as the gameplay screen is
    // active, and Loading goes away right after StartRun.
    for (When when : {When::Driving, When::FadingIn, When::Loading}) {
        SCOPED_TRACE(static_cast<int>(when));
        if (when == When::Driving) {
            BeginRun();
        } else {
            StartRun(*MapManager::instance->maps.front());
            if (when == When::FadingIn) {
                ASSERT_TRUE(RunUntil([&] { return ui().gameplay->activeSelf(); }));
            }
        }
        GoAway(engine(), true);
        EXPECT_TRUE(engine().Module<platform::AudioSystem>().muted());
        Frames(2);
        GoAway(engine(), false);  // back at once, as a browser reports both in one frame
        EXPECT_FALSE(engine().Module<platform::AudioSystem>().muted());
        // No test code presses pause here; the screen has to come by itself. When the game went
        // away during loading or the fade, the pause has to wait until the run is there.
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().pause) && Settled(); }));
        EXPECT_EQ(platform::Time::timeScale(), 0.0f);
        EXPECT_TRUE(engineSound().isPaused());
        EXPECT_TRUE(game().isPlaying());

        // Resumed by the player, it drives on and is not paused again by the old absence.
        Resume(Way::Button);
        ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameplay) && Settled(); }));
        // Ten frames of driving would bring out an absence that had been remembered and not used
        // up by the first pause.
        Frames(10);
        EXPECT_EQ(platform::Time::timeScale(), 1.0f);
        EXPECT_FALSE(ui().pause->activeSelf());
        Pause(Way::Esc);
        ASSERT_TRUE(Tap(*ui().pause, "Panel/Garage"));
        ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
    }
}

TEST_F(PauseTest, GoingOutOfSightOnThePauseScreenOrInTheGarageChangesNothingOnReturn) {
    // Away and back with no frame between. In the garage there is no run to pause, so the menu
    // must stay as it is.
    GoAway(engine(), true);
    GoAway(engine(), false);
    Frames(5);
    EXPECT_TRUE(InGarage());
    BeginRun();
    Pause(Way::Button);
    // The run is already paused here, so this absence must not be saved up for the moment after
    // Resume.
    GoAway(engine(), true);
    GoAway(engine(), false);
    Resume(Way::Button);
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameplay) && Settled(); }));
    Frames(10);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f)
        << "the absence on the pause screen is not a second pause";
}

TEST(WindowEvents, HiddenAndMinimisedTakeTheGameOutOfSightFocusAloneDoesNot) {
    struct Case {
        uint32_t type;
        uint8_t window;
        // True sends the game out of sight, false brings it back, and an empty value means that
        // the event says nothing about it.
        std::optional<bool> paused;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, std::nullopt},
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
        {SDL_KEYDOWN, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // SDL_Event is a union. For the rows that are not window events, the window byte written
        // below is 0 in storage already zeroed, so it changes nothing.
        SDL_Event event{};
        event.type = c.type;
        event.window.event = c.window;
        EXPECT_EQ(platform::WindowBackend::ApplicationPauseOf(event), c.paused)
            << c.type << "/" << int(c.window);
    }
}

}  // namespace

TEST_F(PauseTest, APauseAndARunsEndInOneFrameBringUpOneScreen) {
    BeginRun();
    // The component is called directly, so that the pause and the end of the run fall between the
    // same two frames.
    auto& hud = *ui().gameplay->GetComponent<GameplayUI>();
    hud.Pause();  // pressed first, then the car's check ends the run in the same frame
    game().GameOver();
    // Whichever call comes first decides: here the pause wins and the run lives on, in the second
    // half the game over wins and the pause is dropped.
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().pause) && Settled(); }));
    EXPECT_FALSE(ui().gameover->activeSelf()) << "a paused run cannot end";
    EXPECT_TRUE(game().isPlaying());
    Resume(Way::Button);
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameplay) && Settled(); }));
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);

    game().GameOver();  // the run ends, and a pause comes in the same frame
    hud.Pause();
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().gameover) && Settled(); }));
    EXPECT_FALSE(ui().pause->activeSelf()) << "a run that has ended cannot be paused";
    EXPECT_FALSE(TakesInput(*ui().gameplay));
}
