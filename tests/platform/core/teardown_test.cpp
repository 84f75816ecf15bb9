/*
 * Checks what happens while objects are torn down, and when calls come at a forbidden moment, from
 * a nested engine or from another thread. Hook components carry a std::function, so a test can run
 * its own code from inside OnDisable, OnDestroy or Update. Calls that break a precondition sit in
 * a table and run as death tests. The others run in process, where a journal, counters or the log
 * show what arrived.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/core/engine_module.h"
#include "platform/core/ref.h"
#include "platform/core/scene_loader.h"
#include "platform/core/task_queue.h"
#include "support/engine_fixture.h"
#include "support/recorder.h"

using platform::Component;
using platform::GameObject;
using platform::Ref;

namespace {

// Runs a test's action from one of the teardown entry points of its object.
class OnTeardown : public Component {
  public:
    std::function<void(OnTeardown&)> onDisable;
    std::function<void(OnTeardown&)> onDestroy;
    void OnDisable() override {
        // Calling an empty std::function throws, and a test sets only one of the two hooks, so
        // both entry points check first.
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

// Has no behaviour; it only gives AddComponent a type to add.
class Inert : public Component {};

// Runs a test's call from inside a frame.
class CallsInUpdate : public Component {
  public:
    std::function<void()> call;
    void Update() override {
        if (call) call();
    }
};

// Misuse's action takes the fixture by reference, while the fixture is parameterised on Misuse, so
// one of them has to be declared ahead.
class BrokenPrecondition;

struct Misuse {
    const char* name;
    std::function<void(BrokenPrecondition&)> act;
    // Matched as a regular expression against what the dying process writes to stderr, so special
    // characters would need escaping.
    const char* message;
};

class BrokenPrecondition : public EngineTest, public ::testing::WithParamInterface<Misuse> {
  public:
    // Public doors to the fixture's protected helpers, because the table's actions are lambdas
    // outside the class.
    GameObject& MakeObject(const char* name) { return Make(name); }
    void RunFrames(int n) { Frames(n); }
    platform::Engine& RunningEngine() { return engine(); }
};

// Each sets itself up inside the dying child only: the fixture's own teardown would trip it too.
void DestroyWhileAdding(BrokenPrecondition& self, bool fromOnDestroy) {
    auto& victim = self.MakeObject("victim");
    auto& hook = victim.AddComponent<OnTeardown>();
    // Reaches the object through the hook itself, so the component is added while that object's
    // teardown is under way.
    auto add = [](OnTeardown& dying) { dying.gameObject().AddComponent<Inert>(); };
    (fromOnDestroy ? hook.onDestroy : hook.onDisable) = add;
    platform::Object::Destroy(victim);
    // Destroy takes effect as the frame runs, so the hook fires, and the program must stop, in
    // here.
    self.RunFrames(1);
}

std::vector<Misuse> Misuses() {
    return {
        // Adding to the object whose components are being walked would invalidate that walk.
        {"AddComponentInOnDisable",
         [](BrokenPrecondition& self) { DestroyWhileAdding(self, false); },
         "AddComponent on an object that is being destroyed"},
        {"AddComponentInOnDestroy",
         [](BrokenPrecondition& self) { DestroyWhileAdding(self, true); },
         "AddComponent on an object that is being destroyed"},
        {"RunFrameInsideAFrame",
         [](BrokenPrecondition& self) {
             auto& runner = self.MakeObject("runner").AddComponent<CallsInUpdate>();
             // The engine re-enters its own frame. Running another engine's frame from Update is a
             // different case, used by a later test.
             runner.call = [&self] { self.RunningEngine().RunFrame(); };
             self.RunFrames(1);
         },
         "RunFrame called from inside a frame"},
        {"ParentOfAnotherEngine",
         [](BrokenPrecondition& self) {
             // A second engine has a scene of its own, so its object is live but foreign to the
             // running scene.
             platform::Engine other;
             GameObject& foreign = other.scene().CreateObject("foreign");
             self.RunningEngine().scene().CreateObject("child", &foreign);
         },
         "a new object's parent must be a live object of this scene"},
    };
}

}  // namespace

TEST_P(BrokenPrecondition, StopsTheProgramNamingTheCall) {
    // This style starts the test binary anew for the child instead of carrying on from a fork, so
    // the child sets up its own fixture and inherits no half-used threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().act(*this), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Engine, BrokenPrecondition, ::testing::ValuesIn(Misuses()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AComponentEnabledDuringItsObjectsTeardownIsNeitherEnabledNorVisitedOnceFreed) {
    auto journal = NewJournal();
    auto& victim = Make("victim");
    auto& late = victim.AddComponent<Recorder>(journal, "late");
    late.SetEnabled(false);
    // The hook and the component it enables belong to the same object, so the call comes while
    // that object is being torn down.
    victim.AddComponent<OnTeardown>().onDestroy = [&late](OnTeardown&) { late.SetEnabled(true); };
    Frames(1);
    // Drops the entries of the set-up frame, so that only the teardown is compared.
    journal->clear();
    platform::Object::Destroy(victim);
    Frames(3);  // a freed component left in a hook list would be called here
    // There is no OnEnable in spite of SetEnabled(true), and no OnDisable either, because the
    // component had never been enabled.
    EXPECT_EQ(*journal, (std::vector<std::string>{"late.OnDestroy"}));
}

TEST_F(EngineTest, ObjectsMadeUnderADyingObjectByItsOnDestroyAreTornDownWithIt) {
    auto journal = NewJournal();
    auto& victim = Make("victim");
    victim.AddComponent<OnTeardown>().onDestroy = [journal](OnTeardown& self) {
        // The child is made under a parent that is already being destroyed. It wakes at once and
        // must then get its closing calls too.
        GameObject::Create("orphan", &self.gameObject()).AddComponent<Recorder>(journal, "orphan");
    };
    Frames(1);
    platform::Object::Destroy(victim);
    Frames(3);
    // Neither Start nor Update appears: the child is gone before it gets a frame of its own.
    EXPECT_EQ(*journal, (std::vector<std::string>{"orphan.Awake", "orphan.OnEnable",
                                                  "orphan.OnDisable", "orphan.OnDestroy"}));
    EXPECT_EQ(engine().scene().Find("orphan"), nullptr);
}

TEST_F(EngineTest, ARootAdoptedByAnotherRootsOnDestroyDuringASceneLoadGoesWithItsNewParent) {
    auto journal = NewJournal();
    engine().sceneLoader().Register(1, "Next", [](platform::Scene&) {});
    auto& keeper = Make("keeper");
    // Survives the load, which makes it a place where another root can be rescued to.
    platform::Object::DontDestroyOnLoad(keeper);
    auto& first = Make("first");
    auto& adopted = Make("adopted");
    adopted.AddComponent<Recorder>(journal, "adopted");
    auto& rescued = Make("rescued");
    rescued.AddComponent<Recorder>(journal, "rescued");
    // Runs while the load is taking down the old scene's roots. It moves one root under the dying
    // object and one under the surviving object, so the set of roots changes during that teardown.
    first.AddComponent<OnTeardown>().onDestroy = [&](OnTeardown& self) {
        adopted.transform().SetParent(&self.transform());
        rescued.transform().SetParent(&keeper.transform());
    };
    Ref<GameObject> rescuedRef = &rescued;
    Frames(1);
    journal->clear();
    platform::SceneManager::LoadSceneAsync(1);
    Frames(2);
    // Each closing call comes once, not once as a root and again as a child of "first". Nothing
    // comes from "rescued", which has left the old scene.
    EXPECT_EQ(Transitions(journal),
              (std::vector<std::string>{"adopted.OnDisable", "adopted.OnDestroy"}));
    ASSERT_TRUE(rescuedRef);
    EXPECT_EQ(rescuedRef->parent(), &keeper);
}

namespace {

// Counts its calls; a subclass that calls the base body must keep being called.
class CallsBaseBodies : public Component {
  public:
    int fixed = 0, updates = 0, late = 0;
    void FixedUpdate() override {
        Component::FixedUpdate();
        ++fixed;
    }
    void Update() override {
        Component::Update();
        ++updates;
    }
    void LateUpdate() override {
        Component::LateUpdate();
        ++late;
    }
};

// Overrides nothing itself, so its calls must be found through the class in between.
class InheritsUpdate : public CallsBaseBodies {};

}  // namespace

TEST_F(EngineTest, OverridesThatCallTheBaseBodyKeepBeingCalled) {
    auto& direct = Make("direct").AddComponent<CallsBaseBodies>();
    auto& inherited = Make("inherited").AddComponent<InheritsUpdate>();
    Frames(3);  // three frames of 1/60 s hold two fixed steps of 0.02 s
    // The cast gives both list elements one type, which the braced list needs.
    for (CallsBaseBodies* c : {&direct, static_cast<CallsBaseBodies*>(&inherited)}) {
        EXPECT_EQ(c->updates, 3);
        EXPECT_EQ(c->late, 3);
        EXPECT_EQ(c->fixed, 2);
    }
}

namespace {

class FailsAtFrameStart : public platform::EngineModule {
  public:
    explicit FailsAtFrameStart(platform::Engine&) {}
    void OnFrameStart() override { throw std::runtime_error("module fault"); }
};

// Runs a second engine's frame from inside this engine's Update.
class RunsAnotherEngine : public Component {
  public:
    // Set by the test before the first frame; Update uses it without a check.
    platform::Engine* other = nullptr;
    platform::Engine* currentAfterwards = nullptr;
    void Update() override {
        // Catches the fault here, so this engine's own frame can carry on and the next line is
        // reached.
        EXPECT_THROW(other->RunFrame(), std::runtime_error);
        // Read after the nested frame has failed: the outer engine must be current again, although
        // the inner one left by an exception.
        currentAfterwards = platform::Engine::CurrentOrNull();
    }
};

}  // namespace

TEST_F(EngineTest, AFrameThatThrowsGivesTheCurrentEngineBack) {
    platform::Engine other;
    other.Module<FailsAtFrameStart>();
    auto& runner = Make("runner").AddComponent<RunsAnotherEngine>();
    runner.other = &other;
    Frames(1);
    EXPECT_EQ(runner.currentAfterwards, &engine());
}

TEST_F(EngineTest, AWorkerThreadHasNoCurrentEngine) {
    // Starts out non-null, so a null at the end can only have been written by the thread.
    platform::Engine* seen = &engine();
    // The join comes before the read below, so the two threads never touch the variable at once.
    std::thread([&seen] { seen = platform::Engine::CurrentOrNull(); }).join();
    EXPECT_EQ(seen, nullptr);
}

TEST(TaskQueue, ATaskThatThrowsAnythingIsLoggedAndTheNextStillRuns) {
    LogCapture log;
    platform::TaskQueue queue;
    bool ranAfter = false;
    // An int is not a std::exception and carries no message, hence the "unknown exception" in the
    // log.
    queue.Post([] { throw 42; });
    queue.Post([&ranAfter] { ranAfter = true; });
    queue.Drain();
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(log.Contains("posted task failed: unknown exception"));
}
