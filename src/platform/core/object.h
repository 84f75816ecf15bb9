#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class GameObject;
class Template;

namespace detail {
/// Shared between an object and every Ref to it; outlives the object so Refs can read "gone".
struct LifeToken {
    bool alive = true;
};
}  // namespace detail

/// Base of game objects and components: identity, life token, and the scene-wide operations
/// (Instantiate, Destroy, Find...) that game code calls unqualified from inside a component.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// True until the object has actually been destroyed (end of the frame after Destroy).
    bool IsAlive() const { return m_life->alive; }
    uint64_t GetInstanceID() const { return m_instanceId; }
    const std::shared_ptr<detail::LifeToken>& LifeToken() const { return m_life; }

    /// Removes a game object (with its children) or a component at the end of this frame, or
    /// `delaySeconds` of game time later.
    static void Destroy(Object* target, float delaySeconds = 0.0f);
    static void Destroy(Object& target, float delaySeconds = 0.0f) {
        Destroy(&target, delaySeconds);
    }
    /// Runs the recipe into a fresh object tree under `parent` (a root when null).
    static GameObject& Instantiate(const std::shared_ptr<const Template>& recipe,
                                   GameObject* parent = nullptr);
    /// Copies a live object by running the recipe that built it; the copy takes its active state.
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& root);

  protected:
    Object();
    void MarkDead() { m_life->alive = false; }

  private:
    friend class Scene;
    std::shared_ptr<detail::LifeToken> m_life;
    uint64_t m_instanceId;
};

/// The "exists" test: not null and not destroyed.
inline bool Exists(const Object* o) {
    return o != nullptr && o->IsAlive();
}

}  // namespace platform
