/*
 * Checks how screen fades are queued: requests made together run one after another, and each
 * finished fade hands the turn to the next. The fixture starts with screen A shown and screen B
 * hidden, and the tests step frames while watching opacity, active state, input and the queue of
 * serial numbers. Some effects are immediate, such as blocking input on the screen being hidden,
 * while others wait for the screen's turn. Completions run inside a frame, so several tests
 * compare frame numbers to pin down the order.
 */
#include "ui/ui_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/time.h"
#include "support/engine_fixture.h"

namespace {

using platform::CanvasGroup;
using platform::GameObject;

// The lambda-to-flag trap is closed: a callback always comes with the time flag.
template <class Second>
concept ShowsWith = requires(UIController& c, UIController::Screen s, Second second) {
    c.ShowUI(s, second);
};
template <class Second>
concept HidesWith = requires(UIController& c, UIController::Screen s, Second second) {
    c.HideUI(s, second);
};
using Lambda = decltype([] {});
// A lambda without captures converts to a function pointer and from there to bool, so a callback
// passed alone could be silently taken as the time flag. These checks keep such a call from
// compiling.
static_assert(!ShowsWith<Lambda>);
static_assert(!HidesWith<Lambda>);
// Shows that the concept can hold at all; otherwise the negative checks would also pass for a
// malformed expression.
static_assert(ShowsWith<bool>);

class UIControllerTest : public EngineTest {
  protected:
    UIControllerTest() {
        m_events = &engine().Module<platform::AnalyticsService>().UseRecordingSink();
        controller = &Make("UIController").AddComponent<UIController>();
        controller->alphaSpeed = 4.0f;
        a = &Screen("A", true);
        b = &Screen("B", false);
    }

    // Opacity and active state are set together so that a screen starts fully shown or fully
    // hidden, never half way.
    GameObject& Screen(const char* name, bool shown) {
        GameObject& s = Make(name);
        auto& group = s.AddComponent<CanvasGroup>();
        group.alpha = shown ? 1.0f : 0.0f;
        s.SetActive(shown);
        return s;
    }
    static CanvasGroup& Group(GameObject& s) { return *s.GetComponent<CanvasGroup>(); }

    std::vector<std::string> VisitedScreens() const {
        std::vector<std::string> out;
        // The screen's name is read as the first parameter of the event, and std::get throws if
        // that parameter is not a string.
        for (const auto& e : m_events->events())
            if (e.name == "screen_visit")
                out.push_back(std::get<std::string>(e.params.at(0).value));
        return out;
    }

    /// Runs frames until `done`, at most `limit`; returns the frames run.
    template <class F>
    int RunUntil(F done, int limit = 600) {
        int n = 0;
        // The condition is tested before each frame and again after the last one, so a predicate
        // can also carry checks for every frame. Running into the limit is not reported here:
        // callers must assert the outcome themselves.
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }

    UIController* controller = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    platform::RecordingSink* m_events = nullptr;
};

TEST_F(UIControllerTest, HideThenShowInOneFrameFadesOneAfterTheOther) {
    bool bShown = false;
    controller->HideUI(a);
    controller->ShowUI(
        b, [&] { bShown = true; }, false);
    EXPECT_FALSE(Group(*a).acceptsInput);
    EXPECT_FALSE(b->activeSelf()) << "a waiting screen is not activated yet";
    EXPECT_EQ(Group(*b).alpha, 0.0f);

    bool aWasHiddenBeforeBMoved = true;
    float lastA = Group(*a).alpha;
    RunUntil([&] {
        // Any frame in which B has begun to appear while A is still active clears the flag for
        // good.
        if (Group(*b).alpha > 0.0f && a->activeSelf()) aWasHiddenBeforeBMoved = false;
        if (a->activeSelf()) {
            EXPECT_LE(Group(*a).alpha, lastA);
            EXPECT_FALSE(b->activeSelf());
            lastA = Group(*a).alpha;
        }
        // Until the completion has run, B must take no input and no visit may be recorded, even if
        // B is already partly visible.
        if (!bShown) {
            EXPECT_FALSE(Group(*b).acceptsInput);
            EXPECT_TRUE(VisitedScreens().empty());
        }
        return bShown;
    });
    ASSERT_TRUE(bShown);
    EXPECT_TRUE(aWasHiddenBeforeBMoved);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Group(*a).alpha, 0.0f);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(Group(*b).alpha, 1.0f);
    EXPECT_TRUE(Group(*b).acceptsInput);
    EXPECT_EQ(VisitedScreens(), std::vector<std::string>{"B"});
    EXPECT_TRUE(controller->queue.empty());
}

TEST_F(UIControllerTest, CompletionRunsOnTheFrameAfterTheTargetIsReached) {
    // Each pass uses the screen that starts in the opposite state, so both fades cover the full
    // range and neither depends on the other.
    for (bool show : {true, false}) {
        SCOPED_TRACE(show ? "show" : "hide");
        GameObject& screen = show ? *b : *a;
        const float target = show ? 1.0f : 0.0f;
        std::optional<int64_t> reached, completed;
        if (show)
            controller->ShowUI(
                &screen, [&] { completed = engine().time().frameCount; }, false);
        else
            controller->HideUI(
                &screen, [&] { completed = engine().time().frameCount; }, false);
        RunUntil([&] {
            // Only the first frame at the target is kept. If it is reached in frame 10, the
            // completion must run in frame 11.
            if (!reached && Group(screen).alpha == target) reached = engine().time().frameCount;
            return completed.has_value();
        });
        ASSERT_TRUE(reached && completed);
        EXPECT_EQ(*completed, *reached + 1);
    }
}

TEST_F(UIControllerTest, HidingAnInactiveScreenShowsItFullyWhenItsTurnComesThenFadesItOut) {
    controller->ShowUI(a);  // ahead in the queue
    controller->HideUI(b);  // b is inactive
    EXPECT_EQ(Group(*b).alpha, 1.0f);
    bool sawFullyShown = false, sawFading = false;
    RunUntil([&] {
        // Two entries mean that A's fade is still ahead, so B has not had its turn yet.
        if (controller->queue.size() == 2) {
            EXPECT_FALSE(b->activeSelf()) << "waits inactive";
        }
        if (b->activeSelf() && Group(*b).alpha > 0.9f) sawFullyShown = true;
        // Together with the flag above, this proves that B appears at full opacity and then fades
        // gradually instead of vanishing in one step.
        if (b->activeSelf() && Group(*b).alpha > 0.0f && Group(*b).alpha < 1.0f) sawFading = true;
        return controller->queue.empty();
    });
    EXPECT_TRUE(sawFullyShown);
    EXPECT_TRUE(sawFading);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Group(*b).alpha, 0.0f);
}

TEST_F(UIControllerTest, ShowingAShownScreenDropsItToTransparentAndBlocksItsInput) {
    Group(*a).acceptsInput = true;
    controller->ShowUI(a);
    EXPECT_EQ(Group(*a).alpha, 0.0f);
    EXPECT_FALSE(Group(*a).acceptsInput);
    // Three frames are meant to land in the middle of the fade. A much higher fade speed in the
    // fixture would finish it by then and break the upper bound below.
    Frames(3);
    EXPECT_GT(Group(*a).alpha, 0.0f);
    EXPECT_LT(Group(*a).alpha, 1.0f);
    EXPECT_FALSE(Group(*a).acceptsInput);
    RunUntil([&] { return controller->queue.empty(); });
    EXPECT_EQ(Group(*a).alpha, 1.0f);
    EXPECT_TRUE(Group(*a).acceptsInput);
}

TEST_F(UIControllerTest, AScreenWithoutAnOpacityGroupGetsOne) {
    GameObject& bare = Make("Bare");
    bare.SetActive(false);
    controller->ShowUI(&bare);
    ASSERT_NE(bare.GetComponent<CanvasGroup>(), nullptr);
    RunUntil([&] { return controller->queue.empty(); });
    EXPECT_TRUE(bare.activeSelf());
    EXPECT_EQ(bare.GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(UIControllerTest, SerialsCountUpWhileQueuedAndRestartAtZeroOnceDrained) {
    controller->HideUI(a);
    controller->ShowUI(b);
    controller->HideUI(b);
    EXPECT_EQ(controller->queue, (std::vector<int>{0, 1, 2}));
    RunUntil([&] { return controller->queue.empty(); });
    // Without the restart this request would get serial 3, after 0, 1 and 2.
    controller->ShowUI(a);
    EXPECT_EQ(controller->queue, std::vector<int>{0});
}

TEST_F(UIControllerTest, UnscaledFadesRunAtGameSpeedZeroAndScaledOnesStandStill) {
    // The time scale is global, so it has to go back to 1 before the test ends, both for later
    // tests and to let the frozen fade finish.
    platform::Time::SetTimeScale(0.0f);
    bool shown = false;
    controller->ShowUI(
        b, [&] { shown = true; }, true);
    RunUntil([&] { return shown; }, 300);
    EXPECT_TRUE(shown);

    controller->HideUI(b);  // game time: frozen
    bool later = false;
    controller->ShowUI(
        a, [&] { later = true; }, true);
    // The second request runs on unscaled time and could move by itself, but it is queued behind
    // the frozen one and must not overtake it.
    Frames(120);
    EXPECT_EQ(Group(*b).alpha, 1.0f);
    EXPECT_FALSE(later) << "fades behind a frozen one wait";
    platform::Time::SetTimeScale(1.0f);
    RunUntil([&] { return later; });
    EXPECT_TRUE(later);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(UIControllerTest, AFadeRequestedFromACompletionStartsOnTheNextFrame) {
    std::optional<int64_t> firstDone, secondMoved;
    controller->ShowUI(
        b,
        [&] {
            firstDone = engine().time().frameCount;
            controller->HideUI(a);
            EXPECT_EQ(Group(*a).alpha, 1.0f);
        },
        false);
    RunUntil([&] {
        // The predicate runs after each frame, so this catches the first frame in which A has lost
        // any opacity. It must be the one right after the completion, not the same frame.
        if (firstDone && !secondMoved && Group(*a).alpha < 1.0f)
            secondMoved = engine().time().frameCount;
        return controller->queue.empty();
    });
    ASSERT_TRUE(firstDone && secondMoved);
    EXPECT_EQ(*secondMoved, *firstDone + 1);
}

TEST_F(UIControllerTest, AScreenDestroyedMidFadeDoesNotHoldUpTheQueue) {
    controller->HideUI(a);
    bool shown = false;
    controller->ShowUI(
        b, [&] { shown = true; }, false);
    // A few frames put A's fade under way before the screen is destroyed. B can only finish if the
    // entry of the destroyed screen leaves the queue.
    Frames(3);
    platform::Object::Destroy(a);
    RunUntil([&] { return shown; });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(controller->queue.empty());
}

}  // namespace
