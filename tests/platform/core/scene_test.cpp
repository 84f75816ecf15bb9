/*
 * Checks the scene's bookkeeping: deferred destruction, Refs that turn null, lookups, scene loads
 * with persistent objects, world transforms and pause notices. Small components defined here act
 * as probes that count, record, throw or destroy. The tests step frames around them, because
 * destruction and asynchronous loads finish only as frames run. Refs watch objects that may
 * vanish, since a plain pointer could not tell.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/persistent_instance.h"
#include "platform/core/ref.h"
#include "platform/core/scene_loader.h"
#include "support/engine_fixture.h"

using platform::GameObject;
using platform::Ref;

namespace {

class Counter : public platform::Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Notes each out-of-sight notice it hears.
class PauseListener : public platform::Component {
  public:
    std::vector<bool> heard;
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

class Faulty : public platform::Component {
  public:
    void Update() override { throw std::runtime_error("faulty update"); }
};

// Destroys a target during its Update and notes whether it was still there afterwards.
class Destroyer : public platform::Component {
  public:
    Ref<GameObject> target;
    bool aliveRightAfter = false;
    void Update() override {
        // Once the target is gone its Ref reads false, so later frames do nothing.
        if (!target) return;
        Destroy(target.get());
        aliveRightAfter = static_cast<bool>(target);
    }
};

// Competes for a single persistent slot on Awake. The constructor argument says whether a later
// duplicate removes only itself or its whole object.
class Survivor : public platform::Component {
  public:
    // One slot for all instances, and it outlives each test's engine. Being a Ref, it reads null
    // once its holder is destroyed.
    static Ref<Survivor> instance;
    platform::DuplicateRemoval removal = platform::DuplicateRemoval::Component;
    explicit Survivor(platform::DuplicateRemoval r) : removal(r) {}
    void Awake() override { platform::ClaimPersistentInstance(instance, *this, removal); }
};
Ref<Survivor> Survivor::instance;

}  // namespace

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto& victim = Make("victim");
    victim.AddComponent<Counter>();
    auto& destroyer = Make("destroyer").AddComponent<Destroyer>();
    destroyer.target = &victim;
    // Watches the component rather than the object: destroying the object must make this Ref read
    // null as well.
    Ref<Counter> counter = victim.GetComponent<Counter>();
    Frames(1);
    // This was noted inside Update, straight after Destroy, while the frame was still running.
    EXPECT_TRUE(destroyer.aliveRightAfter);
    EXPECT_FALSE(counter);
    EXPECT_EQ(engine().scene().Find("victim"), nullptr);
}

TEST_F(EngineTest, RefReadsNullAfterDestroyAndThrowsWhenUsed) {
    auto& o = Make("o");
    Ref<GameObject> ref = &o;
    Ref<Counter> component = &o.AddComponent<Counter>();
    EXPECT_TRUE(ref);
    platform::Object::Destroy(o);
    Frames(1);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(component.get(), nullptr);
    // Using the arrow on a dead Ref throws instead of touching freed memory.
    EXPECT_THROW(component->updates++, platform::MissingReferenceError);
}

TEST_F(EngineTest, AnExceptionInOneUpdateIsLoggedAndTheNextComponentStillUpdates) {
    // Created ahead of the counter, so an exception that broke off the update pass would cost the
    // counter its updates.
    Make("bad").AddComponent<Faulty>();
    auto& good = Make("good").AddComponent<Counter>();
    Frames(2);
    EXPECT_EQ(good.updates, 2);
    EXPECT_TRUE(m_log.Contains("faulty update"));
    EXPECT_TRUE(m_log.Contains("Update of"));
    EXPECT_TRUE(m_log.Contains("on 'bad'"));
}

TEST_F(EngineTest, FindObjectsOfTypeHonoursIncludeInactive) {
    Make("on").AddComponent<Counter>();
    auto& off = Make("off");
    off.AddComponent<Counter>();
    off.SetActive(false);
    EXPECT_EQ(engine().scene().FindObjectsOfType<Counter>(false).size(), 1u);
    EXPECT_EQ(engine().scene().FindObjectsOfType<Counter>(true).size(), 2u);
}

TEST_F(EngineTest, SceneLoadKeepsPersistentObjectsAndRemovesLaterDuplicates) {
    using platform::DuplicateRemoval;
    auto& loader = engine().sceneLoader();
    // Each load of scene 1 brings a fresh copy of two persistent singletons, one that removes
    // only itself and one that removes its whole object.
    loader.Register(1, "One", [](platform::Scene& scene) {
        scene.CreateObject("survivor").AddComponent<Survivor>(DuplicateRemoval::Object);
        scene.CreateObject("plain").AddComponent<Counter>();
    });
    loader.LoadNow(1);
    Ref<Survivor> first = Survivor::instance;
    // Everything below compares against this instance, so the test ends here if the slot was not
    // claimed.
    ASSERT_TRUE(first);

    auto op = platform::SceneManager::LoadSceneAsync(1);
    // The call only requests the load; the next frame carries it out.
    EXPECT_FALSE(op->isDone());
    Frames(1);
    EXPECT_TRUE(op->isDone());
    // One more frame leaves room for removals that take effect at a frame's end.
    Frames(1);
    EXPECT_EQ(Survivor::instance, first.get());
    // The second survivor finds the slot taken and removes its whole object, which leaves the
    // first one as the only instance.
    EXPECT_EQ(engine().scene().FindObjectsOfType<Survivor>(true).size(), 1u);
    EXPECT_EQ(engine().scene().FindObjectsOfType<Counter>(true).size(), 1u);  // the old one went

    // A component-only duplicate leaves its object standing.
    auto& host = Make("host");
    host.AddComponent<Survivor>(DuplicateRemoval::Component);
    Frames(1);
    EXPECT_TRUE(host.IsAlive());
    EXPECT_EQ(host.GetComponent<Survivor>(), nullptr);
}

TEST_F(EngineTest, LoadingAnUnknownSceneIsAnError) {
    EXPECT_THROW(platform::SceneManager::LoadSceneAsync(7), std::out_of_range);
}

TEST_F(EngineTest, MovingAParentMovesItsChildrenInTheWorld) {
    auto& root = Make("car");
    auto& wheel = Make("wheel", &root);
    wheel.transform().SetLocalPosition({1.0f, -0.5f});
    // A quarter turn maps the local (1, -0.5) to (0.5, 1); adding (10, 2) gives (10.5, 3).
    root.transform().SetPositionAndRotation({10.0f, 2.0f}, 90.0f);
    EXPECT_NEAR(wheel.transform().position().x, 10.5f, 1e-5);
    EXPECT_NEAR(wheel.transform().position().y, 3.0f, 1e-5);
    EXPECT_NEAR(wheel.transform().rotation(), 90.0f, 1e-5);
    // The inverse undoes both the shift and the turn, so it must return the local position set
    // above.
    auto back = root.transform().InverseTransformPoint(wheel.transform().position());
    EXPECT_NEAR(back.x, 1.0f, 1e-5);
    EXPECT_NEAR(back.y, -0.5f, 1e-5);
}

TEST_F(EngineTest, GoingOutOfSightReachesEnabledListenersOncePerChangeEvenBeforeTheyStart) {
    auto& heard = Make("enabled").AddComponent<PauseListener>();
    auto& disabled = Make("disabled").AddComponent<PauseListener>();
    disabled.SetEnabled(false);
    GameObject& hidden = Make("hidden");
    auto& inactive = hidden.AddComponent<PauseListener>();
    hidden.SetActive(false);
    Frames(1);
    auto& fresh = Make("fresh").AddComponent<PauseListener>();  // starts next frame

    // Four calls but two changes: the repeated true and the repeated false must not be passed on.
    for (bool paused : {true, true, false, false}) engine().SetApplicationPaused(paused);
    EXPECT_EQ(heard.heard, (std::vector<bool>{true, false})) << "once per change";
    EXPECT_EQ(fresh.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(disabled.heard.empty());
    EXPECT_TRUE(inactive.heard.empty());

    heard.SetEnabled(false);
    engine().SetApplicationPaused(true);
    // The two entries are those from the loop above.
    EXPECT_EQ(heard.heard.size(), 2u) << "a component disabled since hears no more";
}

// Removals leave holes in the scene's lists that are dropped later, renumbering what stays: a
// stale place would free, skip or forget the wrong object once the lists have been compacted.
TEST_F(EngineTest, ObjectsRemovedInTurnsLeaveTheRestFoundCountedAndUpdatedInOrder) {
    auto& scene = engine().scene();
    // A baseline, so the counts below do not depend on what the scene already holds.
    const size_t before = scene.objectCount();
    // Refs rather than plain pointers, because eight of the twelve objects die in the loop below.
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 12; ++i) {
        auto& o = Make("o" + std::to_string(i));
        o.AddComponent<Counter>();
        objects.emplace_back(&o);
    }
    // Every third one, one a frame, then every other of those left: compactions in between.
    for (int i : {0, 3, 6, 9, 1, 4, 7, 10}) {
        scene.Destroy(*objects[static_cast<size_t>(i)]);
        Frames(1);
    }
    const std::vector<int> kept = {2, 5, 8, 11};
    EXPECT_EQ(scene.objectCount(), before + kept.size());
    std::vector<Counter*> counters = scene.FindObjectsOfType<Counter>();
    // Checked before the loop, which indexes counters by the same k as kept.
    ASSERT_EQ(counters.size(), kept.size());
    for (size_t k = 0; k < kept.size(); ++k) {
        GameObject* o = objects[static_cast<size_t>(kept[k])].get();
        ASSERT_NE(o, nullptr) << "o" << kept[k];
        EXPECT_EQ(scene.Find(o->name()), o);
        // The k-th counter must belong to the k-th kept object, so the list has held its creation
        // order through the removals.
        EXPECT_EQ(&counters[k]->gameObject(), o);
        const int updates = counters[k]->updates;
        Frames(1);
        // Exactly one more: a skipped component would show no change, one listed twice would gain
        // 2.
        EXPECT_EQ(counters[k]->updates, updates + 1) << o->name();
    }
    // A last removal after all the renumbering: only o8 may go, and its neighbours must stay.
    scene.Destroy(*objects[8]);
    Frames(1);
    EXPECT_FALSE(objects[8]);
    for (int i : {2, 5, 11}) EXPECT_TRUE(objects[static_cast<size_t>(i)]) << "o" << i;
    EXPECT_EQ(scene.objectCount(), before + 3);
}
