#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

namespace platform {

class Engine;

/// Owns every live object (the loaded scene's and those kept across loads) and runs their
/// life-cycle. Spawns and destroys take effect at frame boundaries; see Component for the order.
class Scene {
  public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return m_engine; }

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Runs `build`, holding back Awake/OnEnable of what it creates until it has returned.
    void Build(const std::function<void()>& build);
    GameObject& Instantiate(const TemplatePtr& recipe, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    void Destroy(Object& target, float delaySeconds = 0.0f);
    void DontDestroyOnLoad(GameObject& object);

    /// Every live component of type T, in creation order; inactive ones only when asked.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (auto* t = dynamic_cast<T*>(c);
                t && t->IsAlive() && (includeInactive || c->gameObject().activeInHierarchy()))
                out.push_back(t);
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : m_components)
            if (auto* t = dynamic_cast<T*>(c);
                t && t->IsAlive() && (includeInactive || c->gameObject().activeInHierarchy()))
                return t;
        return nullptr;
    }
    /// The first active object with this name, or null.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    size_t objectCount() const { return m_objects.size() - m_objectHoles; }

    /// Tells every enabled component that overrides OnApplicationFocus about the window's focus.
    void BroadcastFocus(bool hasFocus);
    /// Tells every enabled component that overrides OnApplicationPause that the game went out
    /// of sight (true) or came back (false).
    void BroadcastPause(bool paused);

  private:
    friend class Engine;
    friend class SceneLoader;
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Frame phases, run by the engine in this order.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroys(double gameTime);
    /// Destroys every object not kept across scene loads.
    void UnloadForSceneLoad();
    void DestroyAll();

    // Called by GameObject, Component and Transform.
    void Attach(GameObject& owner, std::unique_ptr<Component> component);
    void OnHierarchyChanged(GameObject& object);
    void OnEnabledChanged(Component& component);
    void OnTransformChanged(GameObject& object);
    int RootIndex(const GameObject& object) const;

    enum class Hook { FixedUpdate, Update, LateUpdate, Focus, Pause };
    template <class Call>
    void Dispatch(Hook hook, const char* what, const Call& call);
    void RefreshActive(GameObject& root);
    void Activate(Component& c);
    void Deactivate(Component& c, bool stopRoutines);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    bool BeginTeardown(GameObject& object);
    void DestroyRoots(bool keepPersistent);
    void Forget(Component& component);
    void MarkEnabled(Component& c, bool enabled);
    void CompactLists(bool force = false);
    void FreeObjects(std::vector<size_t> slots);
    void EndConstruction();
    static void Subtree(GameObject& root, std::vector<GameObject*>& out);

    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };

    Engine& m_engine;
    // Creation order; null once removed until compacted, which waits for holes to make up half
    // of a list so that removing one costs the same however large the scene is.
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    size_t m_objectHoles = 0;
    size_t m_componentHoles = 0;
    // Per hook, the enabled components of active objects whose class overrides it: prototypes,
    // hidden screens and components that only react to events cost nothing per frame. Null once
    // disabled, until compacted.
    std::array<std::vector<Component*>, detail::kListedHooks> m_hookLists;
    std::array<size_t, detail::kListedHooks> m_hookHoles{};
    std::vector<Component*> m_pendingStart;
    std::vector<PendingDestroy> m_pendingDestroy;
    std::vector<Ref<Component>> m_deferredAwake;
    int m_constructionDepth = 0;
};

}  // namespace platform
