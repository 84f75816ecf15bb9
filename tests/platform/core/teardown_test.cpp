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
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class Ticker : public Component {
  public:
    int* updates = nullptr;
    void Update() override { ++*updates; }
};

struct TeardownMoment {
    const char* name;
    bool fromOnDestroy;
};

class AddComponentDuringTeardown : public EngineTest,
                                   public ::testing::WithParamInterface<TeardownMoment> {};

}  // namespace

// Adding to the object whose components are being walked would invalidate that walk.
TEST_P(AddComponentDuringTeardown, StopsTheProgramNamingTheCall) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Armed only inside the dying child: the fixture's own teardown would trip it too.
    auto destroyAnArmedObject = [this] {
        auto& victim = Make("victim");
        auto& hook = victim.AddComponent<OnTeardown>();
        auto add = [](OnTeardown& self) { self.gameObject().AddComponent<Ticker>(); };
        (GetParam().fromOnDestroy ? hook.onDestroy : hook.onDisable) = add;
        platform::Object::Destroy(victim);
        Frames(1);
    };
    EXPECT_DEATH(destroyAnArmedObject(), "AddComponent on an object that is being destroyed");
}

INSTANTIATE_TEST_SUITE_P(Teardown, AddComponentDuringTeardown,
                         ::testing::Values(TeardownMoment{"OnDisable", false},
                                           TeardownMoment{"OnDestroy", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineTest, AComponentEnabledDuringItsObjectsTeardownIsNeitherEnabledNorVisitedOnceFreed) {
    auto journal = NewJournal();
    auto& victim = Make("victim");
    auto& late = victim.AddComponent<Recorder>(journal, "late");
    late.SetEnabled(false);
    victim.AddComponent<OnTeardown>().onDestroy = [&late](OnTeardown&) { late.SetEnabled(true); };
    Frames(1);
    journal->clear();
    platform::Object::Destroy(victim);
    Frames(3);  // a freed component left in a hook list would be called here
    EXPECT_EQ(*journal, (std::vector<std::string>{"late.OnDestroy"}));
}

TEST_F(EngineTest, ObjectsMadeUnderADyingObjectByItsOnDestroyAreTornDownWithIt) {
    auto journal = NewJournal();
    auto& victim = Make("victim");
    victim.AddComponent<OnTeardown>().onDestroy = [journal](OnTeardown& self) {
        GameObject::Create("orphan", &self.gameObject()).AddComponent<Recorder>(journal, "orphan");
    };
    Frames(1);
    platform::Object::Destroy(victim);
    Frames(3);
    EXPECT_EQ(*journal, (std::vector<std::string>{"orphan.Awake", "orphan.OnEnable",
                                                  "orphan.OnDisable", "orphan.OnDestroy"}));
    EXPECT_EQ(engine().scene().Find("orphan"), nullptr);
}

TEST_F(EngineTest, ARootAdoptedByAnotherRootsOnDestroyDuringASceneLoadGoesWithItsNewParent) {
    auto journal = NewJournal();
    engine().sceneLoader().Register(1, "Next", [](platform::Scene&) {});
    auto& keeper = Make("keeper");
    platform::Object::DontDestroyOnLoad(keeper);
    auto& first = Make("first");
    auto& adopted = Make("adopted");
    adopted.AddComponent<Recorder>(journal, "adopted");
    auto& rescued = Make("rescued");
    rescued.AddComponent<Recorder>(journal, "rescued");
    first.AddComponent<OnTeardown>().onDestroy = [&](OnTeardown& self) {
        adopted.transform().SetParent(&self.transform());
        rescued.transform().SetParent(&keeper.transform());
    };
    Ref<GameObject> rescuedRef = &rescued;
    Frames(1);
    journal->clear();
    platform::SceneManager::LoadSceneAsync(1);
    Frames(2);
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

class InheritsUpdate : public CallsBaseBodies {};

}  // namespace

TEST_F(EngineTest, OverridesThatCallTheBaseBodyKeepBeingCalled) {
    auto& direct = Make("direct").AddComponent<CallsBaseBodies>();
    auto& inherited = Make("inherited").AddComponent<InheritsUpdate>();
    Frames(3);  // three frames of 1/60 s hold two fixed steps of 0.02 s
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
    platform::Engine* other = nullptr;
    platform::Engine* currentAfterwards = nullptr;
    void Update() override {
        EXPECT_THROW(other->RunFrame(), std::runtime_error);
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
    platform::Engine* seen = &engine();
    std::thread([&seen] { seen = platform::Engine::CurrentOrNull(); }).join();
    EXPECT_EQ(seen, nullptr);
}

TEST(TaskQueue, ATaskThatThrowsAnythingIsLoggedAndTheNextStillRuns) {
    LogCapture log;
    platform::TaskQueue queue;
    bool ranAfter = false;
    queue.Post([] { throw 42; });
    queue.Post([&ranAfter] { ranAfter = true; });
    queue.Drain();
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(log.Contains("posted task failed: unknown exception"));
}
