/*
 * Answers a callback's questions about the two sides by going from their colliders to objects and
 * bodies. The other side sits behind a Ref that is read on each query, so its getters turn null
 * once it has gone.
 */
#include "platform/physics/collision2d.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

Collision2D::Collision2D(Collider2D* collider, Collider2D& otherCollider)
    : m_collider(collider),
      m_self(&otherCollider),
      m_tag(collider ? collider->tag() : std::string()) {}

GameObject* Collision2D::gameObject() const {
    Collider2D* other = m_collider.get();
    return other ? &other->gameObject() : nullptr;
}

Rigidbody2D* Collision2D::rigidbody() const {
    Collider2D* other = m_collider.get();
    return other ? other->attachedRigidbody() : nullptr;
}

Rigidbody2D* Collision2D::otherRigidbody() const {
    return m_self->attachedRigidbody();
}

// A side without a body counts as standing still: theirs at (3, 0) and none here gives (3, 0).
Vector2 Collision2D::relativeVelocity() const {
    Rigidbody2D* them = rigidbody();
    Rigidbody2D* us = otherRigidbody();
    Vector2 theirs = them ? them->velocity() : Vector2::zero();
    Vector2 ours = us ? us->velocity() : Vector2::zero();
    return theirs - ours;
}

}  // namespace platform
