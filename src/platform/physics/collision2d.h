#pragma once

#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/core/vector2.h"

namespace platform {

class Collider2D;
class GameObject;
class Rigidbody2D;

/// A contact as one side sees it, handed to OnCollisionEnter2D/Stay2D/Exit2D: `collider` is
/// the other side, `otherCollider` this side. Only valid during the call.
class Collision2D {
  public:
    Collision2D(Collider2D* collider, Collider2D& otherCollider);

    /// The other side's collider; null if it is already gone.
    Collider2D* collider() const { return m_collider.get(); }
    /// This side's collider.
    Collider2D& otherCollider() const { return *m_self; }
    /// The other side's object; null if it is already gone.
    GameObject* gameObject() const;
    Rigidbody2D* rigidbody() const;
    Rigidbody2D* otherRigidbody() const;
    /// The other side's tag, also after it has gone.
    const std::string& tag() const { return m_tag; }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Velocity of the other body relative to this one, metres per second.
    Vector2 relativeVelocity() const;

  private:
    Ref<Collider2D> m_collider;
    Collider2D* m_self;
    std::string m_tag;
};

}  // namespace platform
