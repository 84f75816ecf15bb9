/*
 * Owns a scene's game objects and takes their components through awake, enable, start, per-frame
 * hooks and teardown. Objects and components sit in creation-order lists and remember their own
 * slot, so a removal just leaves a null hole that CompactLists squeezes out later. Activate and
 * Deactivate pair OnEnable with OnDisable and maintain the per-hook lists that Dispatch walks.
 * Destroy only queues a target; FlushDestroys tears it down once it is due. Callbacks can re-enter
 * this code, which is why state flags are set before a callback runs.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/contain.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/engine.h"
#include "platform/core/engine_assert.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

namespace platform {

namespace {

// Drops the holes left in `list` by removals and renumbers what stays, once the holes make up
// half of it (or when forced): walks over the list then cost at most twice its live length.
template <class Item, class Slot>
void DropHoles(std::vector<Item>& list, size_t& holes, bool force, Slot slotOf) {
    // With 10 entries, 4 holes are left alone (8 < 10) and a fifth triggers the compaction.
    if (holes == 0 || (!force && holes * 2 < list.size())) return;
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) slotOf(*list[i]) = i;
    holes = 0;
}

}  // namespace

Scene::Scene(Engine& engine) : m_engine(engine) {}

// Teardown runs in the destructor body, while the lists that callbacks and Forget use still exist.
Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    PLATFORM_ASSERT(!parent || (parent->IsAlive() && &parent->scene() == this),
                    "a new object's parent must be a live object of this scene");
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *m_objects.back();
    object.m_sceneSlot = m_objects.size() - 1;
    if (parent) {
        object.m_transform.m_parent = &parent->m_transform;
        parent->m_transform.m_children.push_back(&object.m_transform);
        // Copied without callbacks, since the new object has no components yet; Attach reads the
        // flag later to decide whether to activate.
        object.m_activeInHierarchy = parent->m_activeInHierarchy;
    }
    return object;
}

// Builds nest: the depth counter makes only the outermost one release the deferred Awakes.
void Scene::Build(const std::function<void()>& build) {
    ++m_constructionDepth;
    try {
        build();
    } catch (...) {
        // The depth must drop on failure too, or every later Awake would stay deferred. Whatever
        // was built before the exception is still activated.
        EndConstruction();
        throw;
    }
    EndConstruction();
}

// Returns an object whatever the recipe does: a null recipe gives a bare object, and a
// std::exception is logged inside the build, leaving the root with whatever was made so far.
GameObject& Scene::Instantiate(const TemplatePtr& recipe, GameObject* parent) {
    GameObject* root = nullptr;
    Build([&] {
        root = &CreateObject(recipe ? recipe->name() : std::string("(no recipe)"), parent);
        root->m_recipe = recipe;
        if (!recipe) return;
        try {
            recipe->BuildInto(*root);
        } catch (const std::exception& e) {
            Log::Error("recipe '" + recipe->name() + "' failed: " + e.what());
        }
    });
    return *root;
}

// Builds afresh from the original's recipe, so changes made to the original since its own creation
// are not copied, except its own active flag.
GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = Instantiate(original.recipe(), parent);
    copy.SetActive(original.activeSelf());
    return copy;
}

void Scene::EndConstruction() {
    if (--m_constructionDepth > 0) return;
    // Awake only once the whole tree exists, so components can find their siblings and children.
    for (size_t i = 0; i < m_deferredAwake.size(); ++i) {
        Component* c = m_deferredAwake[i].get();
        // Objects still inactive are skipped; RefreshActive activates their components when they
        // are switched on.
        if (c && c->gameObject().activeInHierarchy()) Activate(*c);
    }
    m_deferredAwake.clear();
}

void Scene::Destroy(Object& target, float delaySeconds) {
    if (!target.IsAlive()) return;
    // Due times are in game time: a delay of 1.5 at time 12 falls due at 13.5. Negative delays
    // count as 0.
    m_pendingDestroy.push_back(
        {Ref<Object>(&target), m_engine.time().time + std::max(0.0f, delaySeconds)});
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // DestroyRoots tests the flag on roots only, so marking a child has to mark the root, which
    // keeps the whole tree.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    root->m_persistent = true;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : m_objects)
        if (o && o->IsAlive() && o->m_activeInHierarchy && o->m_name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : m_objects)
        if (o && !o->parent()) roots.push_back(o.get());
    return roots;
}

// Counts the roots created before the object: with roots A, B and C, C gets 2. An object not in
// the list gives -1.
int Scene::RootIndex(const GameObject& object) const {
    int index = 0;
    for (auto& o : m_objects) {
        if (!o) continue;
        if (o.get() == &object) return index;
        if (!o->parent()) ++index;
    }
    return -1;
}

void Scene::Attach(GameObject& owner, std::unique_ptr<Component> component) {
    PLATFORM_ASSERT(owner.IsAlive() && !owner.m_destroying,
                    "AddComponent on an object that is being destroyed (from its OnDisable or "
                    "OnDestroy?)");
    Component& c = *component;
    c.m_gameObject = &owner;
    owner.m_components.push_back(std::move(component));
    // The slot is the size before the push, which is the index the component is about to take.
    c.m_sceneSlot = m_components.size();
    m_components.push_back(&c);
    // Under an inactive owner even Awake waits until the object becomes active.
    if (owner.m_activeInHierarchy) Activate(c);
}

void Scene::Activate(Component& c) {
    // Enabled during its teardown: it is about to go, and OnEnable would have no OnDisable.
    if (c.m_destroying) return;
    // Only the first activation is deferred; a component already awake is enabled at once, even
    // during a build.
    if (!c.m_awoken && m_constructionDepth > 0) {
        m_deferredAwake.emplace_back(&c);
        return;
    }
    if (!c.m_awoken) {
        // Set before the call so that an activation from inside Awake cannot run Awake a second
        // time.
        c.m_awoken = true;
        Contain(&c, "Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    if (c.m_enabled && !c.m_enableCalled && c.IsAlive() && c.gameObject().m_activeInHierarchy) {
        c.m_enableCalled = true;
        MarkEnabled(c, true);
        Contain(&c, "OnEnable", [&] { c.OnEnable(); });
        // Start runs once in a lifetime; the queued flag stops a disable and re-enable before it
        // from adding a second entry.
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_pendingStart.push_back(&c);
        }
    }
}

// Routines survive when just the component is disabled, but are stopped when its object goes
// inactive or it is torn down.
void Scene::Deactivate(Component& c, bool stopRoutines) {
    if (stopRoutines) {
        m_engine.routines().StopAll(&c);
    }
    // No OnDisable without an earlier OnEnable, and clearing the flag first prevents a second one
    // from a nested call.
    if (!c.m_enableCalled) return;
    c.m_enableCalled = false;
    MarkEnabled(c, false);
    Contain(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::MarkEnabled(Component& c, bool enabled) {
    for (size_t hook = 0; hook < detail::kListedHooks; ++hook) {
        // Bit n of the mask stands for list n, so the bit order has to match the Hook enum that
        // Dispatch casts to an index.
        if (!(c.m_hooks & (1u << hook))) continue;
        size_t& slot = c.m_hookSlots[hook];
        std::vector<Component*>& list = m_hookLists[hook];
        if (enabled && slot == Component::kNoSlot) {
            slot = list.size();
            list.push_back(&c);
        } else if (!enabled && slot != Component::kNoSlot) {
            // Nulled rather than erased: Dispatch may be walking this list, and erasing would
            // shift the slots stored in other components.
            list[slot] = nullptr;
            slot = Component::kNoSlot;
            ++m_hookHoles[hook];
        }
    }
}

// Renumbers slots, so it must not run while a list is being walked by index or while slot numbers
// are held, as in DestroyNow.
void Scene::CompactLists(bool force) {
    DropHoles(m_objects, m_objectHoles, force,
              [](GameObject& o) -> size_t& { return o.m_sceneSlot; });
    DropHoles(m_components, m_componentHoles, force,
              [](Component& c) -> size_t& { return c.m_sceneSlot; });
    for (size_t hook = 0; hook < detail::kListedHooks; ++hook)
        DropHoles(m_hookLists[hook], m_hookHoles[hook], force,
                  [hook](Component& c) -> size_t& { return c.m_hookSlots[hook]; });
}

void Scene::OnEnabledChanged(Component& c) {
    // A component that has not awoken needs nothing here, because Activate reads its enabled flag
    // when its turn comes.
    if (!c.gameObject().m_activeInHierarchy || !c.m_awoken) return;
    if (c.m_enabled)
        Activate(c);
    else
        Deactivate(c, false);
}

// Lists parents before their children; RefreshActive relies on this order.
void Scene::Subtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.m_transform.m_children) Subtree(child->gameObject(), out);
}

void Scene::OnHierarchyChanged(GameObject& object) {
    RefreshActive(object);
}

void Scene::RefreshActive(GameObject& root) {
    // Settle every flag first, then call out: callbacks may change the hierarchy again.
    std::vector<GameObject*> nodes;
    Subtree(root, nodes);
    std::vector<std::pair<Ref<GameObject>, bool>> changed;
    for (GameObject* o : nodes) {
        GameObject* parent = o->parent();
        // The parent's flag is already settled here. Switching off a parent therefore turns off a
        // child whose own flag is still true, and switching it back on restores that child.
        bool active = o->m_activeSelf && (!parent || parent->m_activeInHierarchy);
        if (active != o->m_activeInHierarchy) {
            o->m_activeInHierarchy = active;
            changed.emplace_back(o, active);
        }
    }
    for (auto& [ref, active] : changed) {
        GameObject* o = ref.get();
        // An earlier callback may have destroyed this object or flipped it again; in the second
        // case the nested refresh has done the work.
        if (!o || o->m_activeInHierarchy != active) continue;
        // The size is read each time because callbacks can add components to this object.
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (!c.IsAlive()) continue;
            if (active)
                Activate(c);
            else
                Deactivate(c, true);
        }
    }
}

// World poses derive from the parents, so a move is reported to the whole subtree, including
// inactive objects, provided the component has awoken.
void Scene::OnTransformChanged(GameObject& object) {
    std::vector<GameObject*> nodes;
    Subtree(object, nodes);
    for (GameObject* o : nodes)
        for (auto& c : o->m_components)
            if ((c->m_hooks & detail::kTransformHook) && c->m_awoken && c->IsAlive())
                Contain(c.get(), "OnTransformChanged", [&] { c->OnTransformChanged(); });
}

void Scene::RunPendingStarts() {
    std::vector<Component*> waiting;
    // Components that a Start enables are appended here and, as the size is read again, start in
    // this same pass.
    for (size_t i = 0; i < m_pendingStart.size(); ++i) {
        Component* c = m_pendingStart[i];
        if (!c) continue;
        if (!c->m_enableCalled) {
            waiting.push_back(c);  // disabled before it could start: starts when enabled again
            continue;
        }
        c->m_startQueued = false;
        c->m_started = true;
        Contain(c, "Start", [&] { c->Start(); });
    }
    for (Component* c : waiting) c->m_startQueued = false;
    m_pendingStart.clear();
}

template <class Call>
void Scene::Dispatch(Hook hook, const char* what, const Call& call) {
    // Held as a reference and indexed, since a callback that enables a component can make the
    // vector reallocate.
    const std::vector<Component*>& list = m_hookLists[static_cast<size_t>(hook)];
    const size_t count = list.size();  // components enabled meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // The window's notices reach components that have not started yet too.
        const bool notice = hook == Hook::Focus || hook == Hook::Pause;
        // A component disabled by an earlier callback of this walk has left a null in its slot and
        // is skipped.
        if (!c || (!notice && !c->m_started)) continue;
        Contain(c, what, [&] { call(*c); });
    }
}

void Scene::FixedUpdate() {
    Dispatch(Hook::FixedUpdate, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void Scene::Update() {
    Dispatch(Hook::Update, "Update", [](Component& c) { c.Update(); });
}
void Scene::LateUpdate() {
    Dispatch(Hook::LateUpdate, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}
void Scene::BroadcastFocus(bool hasFocus) {
    Dispatch(Hook::Focus, "OnApplicationFocus",
             [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Scene::BroadcastPause(bool paused) {
    Dispatch(Hook::Pause, "OnApplicationPause",
             [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::FlushDestroys(double gameTime) {
    for (size_t i = 0; i < m_pendingDestroy.size();) {
        PendingDestroy& entry = m_pendingDestroy[i];
        Object* target = entry.target.get();
        // An entry due exactly now is carried out; one whose target is already gone is dropped
        // without waiting for its time.
        if (target && entry.due > gameTime) {
            ++i;
            continue;
        }
        // Erased before the teardown, whose callbacks may grow the vector and invalidate `entry`;
        // `target` was copied out for this reason.
        m_pendingDestroy.erase(m_pendingDestroy.begin() + static_cast<long>(i));
        if (!target) continue;
        if (auto* object = dynamic_cast<GameObject*>(target))
            DestroyNow(*object);
        else if (auto* component = dynamic_cast<Component*>(target))
            DestroyNow(*component);
        i = 0;  // the callbacks may have queued or removed entries
    }
    CompactLists();
}

// Removes the scene's raw pointers to the component, and its routines and delayed calls, before
// its memory is released.
void Scene::Forget(Component& c) {
    m_engine.routines().StopAll(&c);
    m_engine.delayedCalls().Cancel(&c);
    MarkEnabled(c, false);  // enabled again during teardown, it must not be visited once freed
    c.MarkDead();
    if (c.m_sceneSlot != Component::kNoSlot) {
        m_components[c.m_sceneSlot] = nullptr;
        c.m_sceneSlot = Component::kNoSlot;
        ++m_componentHoles;
    }
    // Replaced by null instead of erased, which keeps the indices valid for RunPendingStarts.
    std::replace(m_pendingStart.begin(), m_pendingStart.end(), &c,
                 static_cast<Component*>(nullptr));
}

void Scene::DestroyNow(Component& c) {
    if (!c.IsAlive() || c.m_destroying) return;
    // Set first: it stops a nested destroy, and Activate refuses the component from here on.
    c.m_destroying = true;
    Deactivate(c, true);
    if (c.m_awoken) Contain(&c, "OnDestroy", [&] { c.OnDestroy(); });
    Forget(c);
    auto& owned = c.gameObject().m_components;
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == &c; });
    // This frees the component, so `c` must not be touched afterwards.
    if (it != owned.end()) owned.erase(it);
}

// Runs OnDisable then OnDestroy on the part of the subtree whose teardown has not begun yet: all
// of it the first time, what OnDisable/OnDestroy created or adopted under it after that. False
// once nothing is left to tear down.
bool Scene::BeginTeardown(GameObject& object) {
    std::vector<GameObject*> nodes;
    Subtree(object, nodes);
    std::erase_if(nodes, [](GameObject* o) { return o->m_destroying; });
    if (nodes.empty()) return false;
    for (GameObject* o : nodes) {
        // The whole batch is marked before any callback, so none of them can add components to
        // these objects or enable one again.
        o->m_destroying = true;
        for (auto& c : o->m_components) c->m_destroying = true;
    }
    // Every component in the batch gets OnDisable before the first OnDestroy, so none is destroyed
    // while a sibling is still enabled.
    for (GameObject* o : nodes)
        for (auto& c : o->m_components) Deactivate(*c, true);
    for (GameObject* o : nodes)
        for (auto& c : o->m_components)
            if (c->m_awoken && c->IsAlive()) Contain(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    return true;
}

void Scene::DestroyNow(GameObject& object) {
    if (!object.IsAlive() || object.m_destroying) return;
    constexpr int kMaxRounds = 64;
    int rounds = 0;
    // If an OnDestroy creates a child, the first round handles the original tree, the second the
    // child, and the third finds nothing and ends the loop.
    while (BeginTeardown(object))
        PLATFORM_ASSERT(++rounds < kMaxRounds,
                        "every OnDestroy under '" + object.name() + "' keeps creating objects");
    std::vector<GameObject*> nodes;
    // Collected again because the callbacks may have added objects or moved some out.
    Subtree(object, nodes);
    std::vector<size_t> slots;
    for (GameObject* o : nodes) {
        for (auto& c : o->m_components)
            if (c->IsAlive()) Forget(*c);
        o->MarkDead();
        slots.push_back(o->m_sceneSlot);
    }
    if (Transform* parent = object.m_transform.m_parent)
        std::erase(parent->m_children, &object.m_transform);
    // Unlinked from the surviving parent before the memory goes, so no child list keeps a dangling
    // pointer.
    object.m_transform.m_parent = nullptr;
    FreeObjects(std::move(slots));
}

// Frees the objects at `slots` of the object list in creation order, leaving holes.
void Scene::FreeObjects(std::vector<size_t> slots) {
    // Subtree order follows the child lists, which reparenting can reorder, whereas slot numbers
    // rise with creation.
    std::sort(slots.begin(), slots.end());
    for (size_t slot : slots) {
        m_objects[slot].reset();
        ++m_objectHoles;
    }
}

// Roots are held by Ref: an OnDestroy may adopt a later root into the tree being destroyed
// (which takes it along and frees it) or into one that stays.
void Scene::DestroyRoots(bool keepPersistent) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : RootObjects()) roots.emplace_back(root);
    for (const Ref<GameObject>& ref : roots) {
        GameObject* root = ref.get();
        // The parent is checked again because a root adopted meanwhile now belongs to another
        // tree.
        if (root && !root->parent() && !(keepPersistent && root->m_persistent)) DestroyNow(*root);
    }
}

// Queued destroys are kept, since a persistent object may still have one due.
void Scene::UnloadForSceneLoad() {
    DestroyRoots(true);
    CompactLists(true);
}

void Scene::DestroyAll() {
    DestroyRoots(false);
    m_pendingDestroy.clear();
    m_deferredAwake.clear();
    CompactLists(true);
}

}  // namespace platform
