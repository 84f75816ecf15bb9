#pragma once

// Internal to src/platform/physics: the Box2D side of the physics world. Game code never
// includes this header.

#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/physics/physics_world.h"

namespace platform {

class Collider2D;
class GameObject;
class Joint2D;
class Rigidbody2D;

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

struct PhysicsWorld::Impl final : b2ContactListener, b2DestructionListener {
    enum class Notice { Enter, Stay, Exit };
    using PairKey = std::pair<uint64_t, uint64_t>;

    Impl();
    ~Impl() override;

    // Box2D callbacks: they only record; nothing of the game runs inside the solver.
    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }
    /// A contact over a surface that holds less when slid over gets the friction of how fast
    /// it slides now.
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    /// Runs a change to Box2D (destroying fixtures or bodies, disabling bodies) whose contact
    /// callbacks must not be recorded, because the caller has already ended those contacts.
    template <class F>
    void Muted(F&& change) {
        ++m_muted;
        change();
        --m_muted;
    }

    void RegisterBody(Rigidbody2D& body);
    void UnregisterBody(Rigidbody2D& body);
    void RegisterJoint(Joint2D& joint);
    void UnregisterJoint(Joint2D& joint);
    /// Builds every enabled joint whose bodies now exist.
    void BuildPendingJoints();
    /// Joints that use `body` let go of their Box2D joint before the body is destroyed.
    void ReleaseJointsOf(const b2Body* body);
    /// A body was added or teleported: the parent-first write-back order may have changed.
    void MarkBodyOrderDirty();

    void WriteBackPoses();
    void Dispatch();
    /// Ends every contact of `collider` now, delivering Exit to both sides of entered pairs.
    void EndPairsOf(Collider2D& collider);

    b2World world;
    b2Body* ground = nullptr;  // static body at the origin for joints without a connected body

  private:
    struct Event {
        Ref<Collider2D> a, b;
        bool begin;
        bool trigger;
    };
    struct Pair {
        Ref<Collider2D> a, b;
        int touching = 0;  // touching Box2D contacts (a chain has one per edge)
        bool trigger = false;
        bool entered = false;  // Enter has been delivered
    };
    struct Delivery {
        PairKey key;
        Notice notice;
    };

    void Record(b2Contact* contact, bool begin);
    void ApplyEvents();
    void DeliverPair(const Pair& pair, Notice notice);
    void DeliverSide(Collider2D& self, Collider2D* other, bool trigger, Notice notice);
    void SortBodies();

    int m_muted = 0;
    std::vector<Rigidbody2D*> m_bodies;  // registered while their Box2D body exists
    bool m_bodyOrderDirty = false;
    std::vector<Joint2D*> m_joints;
    std::vector<Event> m_events;
    std::map<PairKey, Pair> m_pairs;
    std::vector<PairKey> m_changed;

    friend class PhysicsWorld;
};

}  // namespace platform
