#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/engine_module.h"
#include "platform/core/vector2.h"

class b2World;

namespace platform {

class Collider2D;
class Engine;
class Joint2D;
class Rigidbody2D;

/// What a ray cast hit: the collider (null when nothing was hit), where, the surface normal
/// there and how far along the ray (metres, and as a fraction of the cast length).
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    float fraction = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

/// The 2D physics world of an engine (Box2D 2.4 underneath; metres, kilograms, seconds; angles
/// in degrees at this API). Each fixed step runs after the scene's FixedUpdate: the world steps,
/// every moving body writes its pose back into its Transform (parents before children), and then
/// the contacts and triggers of the step are delivered to the components of both objects:
/// first Stay for pairs that were already touching, then Enter and Exit in the solver's order.
/// Box2D callbacks only queue; game code never runs inside the solver.
///
/// A collider that stops taking part (disabled, its object deactivated or destroyed, its body
/// disabled or destroyed) ends its contacts at once: both sides get their Exit before it goes,
/// so whatever a component set on Enter or Stay is always undone.
class PhysicsWorld : public EngineModule {
  public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running engine's world, made on first use.
    static PhysicsWorld& Current();

    /// Metres per second squared; (0, -9.81) unless changed.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Whether ray casts report trigger colliders.
    bool queriesHitTriggers = true;

    /// One fixed step: Box2D step, pose write-back, contact dispatch.
    void OnFixedStep() override;
    void Step(float seconds);

    /// The closest collider on the segment from `origin` along `direction` for `distance`
    /// metres whose object's layer is in `layerMask`. Colliders that contain `origin` are not hit.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                         uint32_t layerMask = kAllLayers) const;

    /// Physics steps taken so far.
    int64_t stepCount() const { return m_stepCount; }

    /// The Box2D world, for the platform's physics classes and for benchmarks that compare
    /// against bare Box2D. Game code has no business here.
    b2World& native();

  private:
    // The platform's physics classes reach Box2D through the world's private side.
    friend class Collider2D;
    friend class Joint2D;
    friend class Rigidbody2D;
    struct Impl;
    Impl& impl() { return *m_impl; }

    Engine& m_engine;
    std::unique_ptr<Impl> m_impl;
    int64_t m_stepCount = 0;
};

}  // namespace platform
