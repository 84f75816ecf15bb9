/*
 * Checks the order in which components get their lifecycle calls, how templates build object
 * trees, and how many fixed steps a stretch of frames holds. The first part is table driven: each
 * Situation acts on a running engine with a Recorder component writing to a shared journal, and
 * one parameterised test compares that journal with the expected list. The later tests drive the
 * engine directly through the fixture and read a journal, counters or the object tree afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/template.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

using platform::GameObject;
using Journal = Recorder::Journal;
using Strings = std::vector<std::string>;

namespace {

// Needed up front: Situation names the fixture in its action's signature, while the fixture
// derives from a base parameterised on Situation.
class LifecycleTest;

struct Situation {
    const char* name;
    std::function<void(LifecycleTest&, Journal)> act;
    Strings expected;
};

class LifecycleTest : public EngineTest, public ::testing::WithParamInterface<Situation> {
  public:
    // Gives the fixture's protected helpers to the table's actions.
    GameObject& MakeObject(const char* name, GameObject* parent = nullptr) {
        return Make(name, parent);
    }
    void RunFrames(int n) { Frames(n); }
};

std::vector<Situation> Situations() {
    return {
        {"CreatedActive",
         [](LifecycleTest& self, Journal j) {
             self.MakeObject("a").AddComponent<Recorder>(j, "a");
             self.RunFrames(1);
         },
         {"a.Awake", "a.OnEnable", "a.Start"}},
        {"CreatedInactiveThenActivated",
         [](LifecycleTest& self, Journal j) {
             auto& o = self.MakeObject("a");
             // Deactivated before the component is added, so Awake has to wait for activation and
             // the two frames below must leave the journal empty.
             o.SetActive(false);
             o.AddComponent<Recorder>(j, "a");
             self.RunFrames(2);
             // A marker in the journal proves that nothing arrived before this point.
             j->push_back("activate");
             o.SetActive(true);
             self.RunFrames(1);
         },
         {"activate", "a.Awake", "a.OnEnable", "a.Start"}},
        {"ParentDeactivatedDisablesChildren",
         [](LifecycleTest& self, Journal j) {
             auto& parent = self.MakeObject("p");
             auto& child = self.MakeObject("c", &parent);
             child.AddComponent<Recorder>(j, "c");
             self.RunFrames(1);
             parent.SetActive(false);
             self.RunFrames(1);
             // No frame runs after this, so the second OnEnable must come from SetActive itself.
             // Awake and Start are not repeated.
             parent.SetActive(true);
         },
         {"c.Awake", "c.OnEnable", "c.Start", "c.OnDisable", "c.OnEnable"}},
        {"DisabledComponentAwakesButNeitherEnablesNorStarts",
         [](LifecycleTest& self, Journal j) {
             auto& o = self.MakeObject("a");
             o.SetActive(false);
             auto& r = o.AddComponent<Recorder>(j, "a");
             // Awake depends on the object being active, OnEnable and Start also on the component
             // being enabled, hence only a.Awake precedes the marker.
             r.SetEnabled(false);
             o.SetActive(true);
             self.RunFrames(2);
             j->push_back("enable");
             r.SetEnabled(true);
             self.RunFrames(1);
         },
         {"a.Awake", "enable", "a.OnEnable", "a.Start"}},
        {"DestroyedWithDelay",
         [](LifecycleTest& self, Journal j) {
             auto& o = self.MakeObject("a");
             o.AddComponent<Recorder>(j, "a");
             self.RunFrames(1);
             platform::Object::Destroy(o, 0.5f);
             self.RunFrames(29);  // 29/60 s: not yet
             j->push_back("half a second");
             // These are frames 30 and 31 after the Destroy call: the delay of 30/60 s is reached,
             // with one frame to spare.
             self.RunFrames(2);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "half a second", "a.OnDisable", "a.OnDestroy"}},
        {"NeverActivatedObjectGetsNoOnDestroy",
         [](LifecycleTest& self, Journal j) {
             auto& o = self.MakeObject("a");
             o.SetActive(false);
             o.AddComponent<Recorder>(j, "a");
             // Without an Awake there is nothing for OnDestroy to pair with, so the expected
             // journal is empty.
             platform::Object::Destroy(o);
             self.RunFrames(1);
         },
         {}},
    };
}

}  // namespace

TEST_P(LifecycleTest, CallsArriveInOrder) {
    Journal journal = NewJournal();
    GetParam().act(*this, journal);
    // Recorder also journals updates, which the expected lists leave out, so the comparison goes
    // through Transitions.
    EXPECT_EQ(Transitions(journal), GetParam().expected);
}

// The situation's name becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Situations, LifecycleTest, ::testing::ValuesIn(Situations()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, StartRunsOnceBeforeTheFirstUpdate) {
    Journal journal = NewJournal();
    Make("a").AddComponent<Recorder>(journal, "a");
    Frames(3);
    Strings updates;
    for (auto& e : *journal)
        if (e == "a.Start" || e == "a.Update") updates.push_back(e);
    EXPECT_EQ(updates, (Strings{"a.Start", "a.Update", "a.Update", "a.Update"}));
}

TEST_F(EngineTest, InstantiateAwakensOnlyOnceTheWholeTreeExists) {
    // A component that looks for a sibling added after it by the same recipe.
    struct Finder : platform::Component {
        bool foundInAwake = false;
        // The lookup succeeds only if Awake waits until the recipe has returned, because "late" is
        // created after this component is added.
        void Awake() override { foundInAwake = gameObject().transform().Find("late") != nullptr; }
    };
    auto recipe = platform::Template::Make("thing", [](GameObject& root) {
        root.AddComponent<Finder>();
        GameObject::Create("late", &root);
    });
    GameObject& made = engine().scene().Instantiate(recipe);
    EXPECT_TRUE(made.GetComponent<Finder>()->foundInAwake);
    EXPECT_EQ(made.name(), "thing");
}

TEST_F(EngineTest, CopyOfALiveObjectRunsItsRecipeAndTakesItsActiveState) {
    int builds = 0;
    // Captured by reference to count the runs: one for the first Instantiate, one for copying the
    // live object.
    auto recipe = platform::Template::Make("tile", [&builds](GameObject& root) {
        ++builds;
        GameObject::Create("label", &root);
    });
    GameObject& original = engine().scene().Instantiate(recipe);
    original.SetActive(false);
    GameObject& copy = engine().scene().Instantiate(original);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_NE(copy.transform().Find("label"), nullptr);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndStopWhenFrozen) {
    struct Counter : platform::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = Make("c").AddComponent<Counter>();
    Frames(60);  // one second of 1/60 s frames at 0.02 s a step
    EXPECT_EQ(counter.steps, 50);
    platform::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(counter.steps, 50);
    // Half speed turns 60 frames into 0.5 s of game time, or 25 steps: 50 + 25 = 75.
    platform::Time::SetTimeScale(0.5f);
    Frames(60);
    EXPECT_EQ(counter.steps, 75);
}
