#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;
class Template;

/// A node of the scene: name, tag, layer, active flag, a Transform (parent and children) and
/// the components it owns. Made by the scene (Create, Instantiate), never copied.
class GameObject : public Object {
  public:
    /// A new, active object in the running scene, under `parent` (a root when null).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Physics layer, 0..31; masks are bit sets of layers.
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool value);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    GameObject* parent() const {
        return m_transform.parent() ? &m_transform.parent()->gameObject() : nullptr;
    }
    Scene& scene() const { return *m_scene; }
    /// The recipe that built this object, if it came from Instantiate.
    const std::shared_ptr<const Template>& recipe() const { return m_recipe; }

    /// Makes a T on this object (Awake and OnEnable run at once when it is active). Not allowed
    /// on an object whose teardown has begun (from its OnDisable or OnDestroy).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        component.m_hooks = detail::OverriddenHooks<T>();
        Attach(std::move(owned));
        return component;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* m_scene;
    size_t m_sceneSlot = 0;  // place in the scene's list of objects
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_persistent = false;
    bool m_destroying = false;  // its teardown has begun: no new components
    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<const Template> m_recipe;
};

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
    return out;
}

template <class T>
void GameObject::Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : m_transform.children()) {
        child->gameObject().Collect(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

}  // namespace platform
