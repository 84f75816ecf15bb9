#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {

class Collider2D;
class Collision2D;
class GameObject;
class Scene;
class Transform;

namespace detail {
/// The entry points the scene calls only on components whose class overrides them, so a
/// component that only reacts to events costs nothing per frame. The first kListedHooks each
/// have a list of their own in the scene.
enum ComponentHook : uint32_t {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
    kFocusHook = 1u << 3,
    kPauseHook = 1u << 4,
    kTransformHook = 1u << 5,
};
constexpr size_t kListedHooks = 5;
}  // namespace detail

/// Behaviour attached to a GameObject, which owns it.
///
/// Life-cycle contract (the scene guarantees it; overrides do not repeat it):
/// - Awake runs once, when the object is first active in the hierarchy: inside AddComponent or
///   Instantiate for an active object, otherwise on its first activation.
/// - OnEnable runs after Awake and on every later enable/activation; OnDisable on every disable or
///   deactivation (a parent's too) and before OnDestroy. They always come in pairs.
/// - Start runs once, before the component's first FixedUpdate or Update, while it is enabled.
/// - FixedUpdate runs on each fixed step (0.02 s of game time; none at game speed 0), Update and
///   LateUpdate once a frame, all only while the component is enabled and its object active.
/// - OnDestroy runs at the end of the frame in which Destroy was called (or after its delay), only
///   for components that were awoken.
/// - Routines stop when the component is destroyed or its object deactivated; delayed calls
///   (Invoke) count game time and stop only when the component is destroyed.
/// - An exception escaping any entry point is logged with the component and object names and the
///   frame goes on.
/// - Which per-frame entry points a component has is read from its class when AddComponent makes
///   it: only overrides are called, and calling the base body from one is harmless.
/// - AddComponent on an object being destroyed is an error (the program stops naming it); a
///   component enabled during its object's teardown gets no OnEnable.
class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine on this component; it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    /// Calls `call` after `delaySeconds` of game time; `operation` names it for logs and
    /// CancelInvoke/IsInvoking.
    void Invoke(std::string operation, std::function<void()> call, float delaySeconds);
    template <class T>
    void Invoke(std::string operation, void (T::*method)(), float delaySeconds) {
        T* self = static_cast<T*>(this);
        Invoke(
            std::move(operation), [self, method] { (self->*method)(); }, delaySeconds);
    }
    void CancelInvoke(std::string_view operation = {});
    bool IsInvoking(std::string_view operation) const;

    /// Readable type name for logs ("Tavrino::CarSystem2D::Wheel2D").
    std::string TypeName() const;

    // Entry points, called by the engine. See the contract above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// The game went out of sight (tab hidden, window minimised, phone locked: true) or came
    /// back (false); once per change, to enabled components. Frames may not run while away.
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// Physics notifications, delivered after the physics step, never from inside the solver.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    /// Game code moved this object or an ancestor (a teleport): physics follows at once.
    virtual void OnTransformChanged() {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;

    static constexpr size_t kNoSlot = static_cast<size_t>(-1);

    GameObject* m_gameObject = nullptr;
    uint32_t m_hooks = 0;  // detail::ComponentHook bits, set by AddComponent
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;  // between OnEnable and OnDisable
    // Place in each of the scene's hook lists while enabled, kNoSlot when not in it.
    std::array<size_t, detail::kListedHooks> m_hookSlots{kNoSlot, kNoSlot, kNoSlot, kNoSlot,
                                                         kNoSlot};
    size_t m_sceneSlot = kNoSlot;  // place in the scene's list of every component
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroying = false;  // its OnDisable/OnDestroy of a teardown have begun
};

namespace detail {
// A class that does not override a hook names Component's own member through its member
// pointer: `&T::Update` has type `void (Component::*)()` exactly when T inherits the empty body.
template <class T>
constexpr uint32_t OverriddenHooks() {
    static_assert(std::is_base_of_v<Component, T>);
    uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        hooks |= kFixedUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        hooks |= kUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        hooks |= kLateUpdateHook;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>)
        hooks |= kFocusHook;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
        hooks |= kPauseHook;
    if constexpr (!std::is_same_v<decltype(&T::OnTransformChanged), void (Component::*)()>)
        hooks |= kTransformHook;
    return hooks;
}
}  // namespace detail

}  // namespace platform

// Member templates of Component are defined there, once GameObject is complete.
#include "platform/core/game_object.h"
