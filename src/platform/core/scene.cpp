#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/contain.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

namespace platform {

Scene::Scene(Engine& engine) : m_engine(engine) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *m_objects.back();
    if (parent) {
        object.m_transform.m_parent = &parent->m_transform;
        parent->m_transform.m_children.push_back(&object.m_transform);
        object.m_activeInHierarchy = parent->m_activeInHierarchy;
    }
    return object;
}

void Scene::Build(const std::function<void()>& build) {
    ++m_constructionDepth;
    try {
        build();
    } catch (...) {
        EndConstruction();
        throw;
    }
    EndConstruction();
}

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
        if (c && c->gameObject().activeInHierarchy()) Activate(*c);
    }
    m_deferredAwake.clear();
}

void Scene::Destroy(Object& target, float delaySeconds) {
    if (!target.IsAlive()) return;
    m_pendingDestroy.push_back(
        {Ref<Object>(&target), m_engine.time().time + std::max(0.0f, delaySeconds)});
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    root->m_persistent = true;
}

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : m_objects)
        if (o->IsAlive() && o->m_activeInHierarchy && o->m_name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : m_objects)
        if (!o->parent()) roots.push_back(o.get());
    return roots;
}

int Scene::RootIndex(const GameObject& object) const {
    int index = 0;
    for (auto& o : m_objects) {
        if (o.get() == &object) return index;
        if (!o->parent()) ++index;
    }
    return -1;
}

void Scene::Attach(GameObject& owner, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_gameObject = &owner;
    owner.m_components.push_back(std::move(component));
    m_components.push_back(&c);
    if (owner.m_activeInHierarchy) Activate(c);
}

void Scene::Activate(Component& c) {
    if (!c.m_awoken && m_constructionDepth > 0) {
        m_deferredAwake.emplace_back(&c);
        return;
    }
    if (!c.m_awoken) {
        c.m_awoken = true;
        Contain(&c, "Awake", [&] { c.Awake(); });
    }
    if (c.m_enabled && !c.m_enableCalled && c.IsAlive() && c.gameObject().m_activeInHierarchy) {
        c.m_enableCalled = true;
        MarkEnabled(c, true);
        Contain(&c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.m_started && !c.m_startQueued) {
            c.m_startQueued = true;
            m_pendingStart.push_back(&c);
        }
    }
}

void Scene::Deactivate(Component& c, bool stopRoutines) {
    if (stopRoutines) {
        m_engine.routines().StopAll(&c);
    }
    if (!c.m_enableCalled) return;
    c.m_enableCalled = false;
    MarkEnabled(c, false);
    Contain(&c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::MarkEnabled(Component& c, bool enabled) {
    if (enabled && c.m_enabledSlot == Component::kNoSlot) {
        c.m_enabledSlot = m_enabled.size();
        m_enabled.push_back(&c);
    } else if (!enabled && c.m_enabledSlot != Component::kNoSlot) {
        m_enabled[c.m_enabledSlot] = nullptr;
        c.m_enabledSlot = Component::kNoSlot;
        m_enabledDirty = true;
    }
}

void Scene::CompactLists() {
    if (m_componentsDirty) {
        std::erase(m_components, nullptr);
        m_componentsDirty = false;
    }
    if (m_enabledDirty) {
        std::erase(m_enabled, nullptr);
        for (size_t i = 0; i < m_enabled.size(); ++i) m_enabled[i]->m_enabledSlot = i;
        m_enabledDirty = false;
    }
}

void Scene::OnEnabledChanged(Component& c) {
    if (!c.gameObject().m_activeInHierarchy || !c.m_awoken) return;
    if (c.m_enabled)
        Activate(c);
    else
        Deactivate(c, false);
}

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
        bool active = o->m_activeSelf && (!parent || parent->m_activeInHierarchy);
        if (active != o->m_activeInHierarchy) {
            o->m_activeInHierarchy = active;
            changed.emplace_back(o, active);
        }
    }
    for (auto& [ref, active] : changed) {
        GameObject* o = ref.get();
        if (!o || o->m_activeInHierarchy != active) continue;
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

void Scene::OnTransformChanged(GameObject& object) {
    std::vector<GameObject*> nodes;
    Subtree(object, nodes);
    for (GameObject* o : nodes)
        for (auto& c : o->m_components)
            if ((c->m_hooks & Component::kTransformHook) && c->m_awoken && c->IsAlive())
                Contain(c.get(), "OnTransformChanged", [&] { c->OnTransformChanged(); });
}

void Scene::RunPendingStarts() {
    std::vector<Component*> waiting;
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

void Scene::Dispatch(Phase phase) {
    static constexpr const char* kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
    const uint32_t bit = phase == Phase::FixedUpdate ? Component::kFixedUpdateHook
                         : phase == Phase::Update    ? Component::kUpdateHook
                                                     : Component::kLateUpdateHook;
    const size_t count = m_enabled.size();  // components enabled meanwhile start next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_enabled[i];
        if (!c || !(c->m_hooks & bit) || !c->m_started) continue;
        Contain(c, kNames[static_cast<int>(phase)], [&] {
            switch (phase) {
                case Phase::FixedUpdate:
                    c->FixedUpdate();
                    break;
                case Phase::Update:
                    c->Update();
                    break;
                case Phase::LateUpdate:
                    c->LateUpdate();
                    break;
            }
        });
    }
}

void Scene::FixedUpdate() {
    Dispatch(Phase::FixedUpdate);
}
void Scene::Update() {
    Dispatch(Phase::Update);
}
void Scene::LateUpdate() {
    Dispatch(Phase::LateUpdate);
}

void Scene::FlushDestroys(double gameTime) {
    for (size_t i = 0; i < m_pendingDestroy.size();) {
        PendingDestroy& entry = m_pendingDestroy[i];
        Object* target = entry.target.get();
        if (target && entry.due > gameTime) {
            ++i;
            continue;
        }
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

void Scene::Forget(Component& c) {
    m_engine.routines().StopAll(&c);
    m_engine.delayedCalls().Cancel(&c);
    c.MarkDead();
    auto it = std::find(m_components.begin(), m_components.end(), &c);
    if (it != m_components.end()) *it = nullptr;
    std::replace(m_pendingStart.begin(), m_pendingStart.end(), &c,
                 static_cast<Component*>(nullptr));
    m_componentsDirty = true;
}

void Scene::DestroyNow(Component& c) {
    if (!c.IsAlive()) return;
    Deactivate(c, true);
    if (c.m_awoken) Contain(&c, "OnDestroy", [&] { c.OnDestroy(); });
    Forget(c);
    auto& owned = c.gameObject().m_components;
    auto it = std::find_if(owned.begin(), owned.end(), [&](auto& p) { return p.get() == &c; });
    if (it != owned.end()) owned.erase(it);
}

void Scene::DestroyNow(GameObject& object) {
    if (!object.IsAlive()) return;
    std::vector<GameObject*> nodes;
    Subtree(object, nodes);
    for (GameObject* o : nodes)
        for (auto& c : o->m_components) Deactivate(*c, true);
    for (GameObject* o : nodes)
        for (auto& c : o->m_components)
            if (c->m_awoken && c->IsAlive()) Contain(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    // OnDestroy may have added children; take them along.
    nodes.clear();
    Subtree(object, nodes);
    for (GameObject* o : nodes) {
        for (auto& c : o->m_components)
            if (c->IsAlive()) Forget(*c);
        o->MarkDead();
    }
    if (Transform* parent = object.m_transform.m_parent)
        std::erase(parent->m_children, &object.m_transform);
    object.m_transform.m_parent = nullptr;
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Scene::UnloadForSceneLoad() {
    for (GameObject* root : RootObjects())
        if (root->IsAlive() && !root->m_persistent) DestroyNow(*root);
    CompactLists();
}

void Scene::DestroyAll() {
    for (GameObject* root : RootObjects())
        if (root->IsAlive()) DestroyNow(*root);
    m_pendingDestroy.clear();
    m_pendingStart.clear();
    m_deferredAwake.clear();
    m_components.clear();
    m_enabled.clear();
}

void Scene::BroadcastPause(bool paused) {
    const size_t count = m_enabled.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_enabled[i];
        if (c) Contain(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Scene::BroadcastFocus(bool hasFocus) {
    const size_t count = m_enabled.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = m_enabled[i];
        if (c) Contain(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
    }
}

}  // namespace platform
