/*
 * Checks when coroutines and delayed calls resume, and what ends them. Each test adds Runner
 * components, starts routines or delayed calls on them, then steps the engine by frames or
 * seconds. The outcome is read from the counters the routines raise, from the log, or from the
 * engine's count of running routines.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

using platform::Routine;

namespace {

// Runs the routines a test hands it and counts what they reach.
class Runner : public platform::Component {
  public:
    int reached = 0;
    Routine Seconds(float s) {
        co_await platform::WaitForSeconds{s};
        ++reached;
    }
    Routine RealSeconds(float s) {
        co_await platform::WaitForSecondsRealtime{s};
        ++reached;
    }
    // Never returns by itself, so it ends only when something outside stops it.
    Routine Forever() {
        for (;;) {
            co_await platform::NextFrame{};
            ++reached;
        }
    }
    Routine Parent() {
        co_await Seconds(0.1f);  // runs the child to its end first
        // Ten against the child's one lets the total show that both ran: 1 + 10 = 11.
        reached += 10;
    }
    Routine Throws() {
        co_await platform::NextFrame{};
        throw std::runtime_error("boom in a routine");
    }
};

}  // namespace

TEST_F(EngineTest, GameTimeWaitsFreezeAtSpeedZeroWhileRealTimeWaitsRun) {
    auto& game = Make("game").AddComponent<Runner>();
    auto& real = Make("real").AddComponent<Runner>();
    game.StartCoroutine(game.Seconds(0.5f));
    real.StartCoroutine(real.RealSeconds(0.5f));
    bool invoked = false;
    game.Invoke(
        "Later", [&] { invoked = true; }, 0.5f);
    platform::Time::SetTimeScale(0.0f);
    // Two seconds of frames at speed 0: the real-time wait of 0.5 s ends, while the game-time wait
    // and the delayed call make no progress.
    Seconds(2.0);
    EXPECT_EQ(game.reached, 0);
    EXPECT_FALSE(invoked);
    EXPECT_EQ(real.reached, 1);
    platform::Time::SetTimeScale(1.0f);
    // Covers the whole 0.5 s wait, with three frames to spare.
    Seconds(0.55);
    EXPECT_EQ(game.reached, 1);
    EXPECT_TRUE(invoked);
}

TEST_F(EngineTest, WaitForSecondsResumesOnTheFirstFrameAtOrPastItsDeadline) {
    auto& runner = Make("r").AddComponent<Runner>();
    runner.StartCoroutine(runner.Seconds(0.25f));
    Frames(14);  // 14/60 s < 0.25 s
    EXPECT_EQ(runner.reached, 0);
    Frames(1);  // 15/60 s = 0.25 s
    EXPECT_EQ(runner.reached, 1);
}

TEST_F(EngineTest, RoutinesStopWithDeactivationAndDestroy) {
    auto& a = Make("a").AddComponent<Runner>();
    auto& b = Make("b").AddComponent<Runner>();
    a.StartCoroutine(a.Forever());
    b.StartCoroutine(b.Forever());
    Frames(3);
    // The first resume falls in the first frame after the start, so three frames give exactly 3.
    EXPECT_EQ(a.reached, 3);
    a.gameObject().SetActive(false);
    platform::Object::Destroy(b.gameObject());
    Frames(3);
    a.gameObject().SetActive(true);  // reactivation does not revive a stopped routine
    Frames(3);
    EXPECT_EQ(a.reached, 3);
    // Both ways of stopping must also take the routine out of the engine's count, a's by
    // deactivation and b's by destruction.
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(EngineTest, AwaitingARoutineRunsItToItsEnd) {
    auto& runner = Make("r").AddComponent<Runner>();
    runner.StartCoroutine(runner.Parent());
    // Still inside the child's 0.1 s wait; the next 0.1 s brings the total to 0.15 s and lets
    // child and parent finish.
    Seconds(0.05);
    EXPECT_EQ(runner.reached, 0);
    Seconds(0.1);
    EXPECT_EQ(runner.reached, 11);
}

TEST_F(EngineTest, StopCoroutineEndsJustThatRoutine) {
    auto& runner = Make("r").AddComponent<Runner>();
    auto first = runner.StartCoroutine(runner.Forever());
    runner.StartCoroutine(runner.Forever());
    Frames(1);
    runner.StopCoroutine(first);
    Frames(2);
    // Both routines count in the first frame, then only the second one counts in the next two.
    EXPECT_EQ(runner.reached, 2 + 2);
}

TEST_F(EngineTest, AThrowingRoutineIsLoggedAndEnded) {
    auto& runner = Make("thrower").AddComponent<Runner>();
    runner.StartCoroutine(runner.Throws());
    Frames(2);
    EXPECT_TRUE(m_log.Contains("boom in a routine"));
    EXPECT_TRUE(m_log.Contains("'thrower'"));
    // A failed routine leaves the running set just as a finished one does.
    EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(EngineTest, DelayedCallsRunInDueOrderAndNotAfterTheirOwnerIsGone) {
    auto& a = Make("a").AddComponent<Runner>();
    auto& b = Make("b").AddComponent<Runner>();
    std::vector<std::string> order;
    // Queued first but due last, so the expected order can come only from the due times.
    a.Invoke(
        "Second", [&] { order.push_back("second"); }, 0.2f);
    a.Invoke(
        "First", [&] { order.push_back("first"); }, 0.1f);
    b.Invoke(
        "Never", [&] { order.push_back("never"); }, 0.1f);
    EXPECT_TRUE(a.IsInvoking("First"));
    // Destroys just the component, not its object, which is enough to drop its pending call.
    platform::Object::Destroy(b);
    Seconds(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(a.IsInvoking("First"));
}
