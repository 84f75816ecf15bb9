#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace platform {

class Collider2D;

/// A surface shared by reference between colliders: friction and bounciness. Changing a value
/// reaches every collider that holds the material at once. Colliders in contact combine their
/// friction as the geometric mean and their bounciness as the larger of the two. A surface may
/// hold less once something slides over it (snow, ice): its sliding friction takes over as the
/// speed of sliding at the contact grows.
class PhysicsMaterial2D {
  public:
    explicit PhysicsMaterial2D(std::string name = "Material", float friction = 0.4f,
                               float bounciness = 0.0f);
    PhysicsMaterial2D(const PhysicsMaterial2D&) = delete;
    PhysicsMaterial2D& operator=(const PhysicsMaterial2D&) = delete;

    static std::shared_ptr<PhysicsMaterial2D> Make(std::string name, float friction,
                                                   float bounciness);

    const std::string& name() const { return m_name; }
    /// Coulomb friction coefficient, usually 0..1.
    float friction() const { return m_friction; }
    void SetFriction(float friction);
    /// Friction while sliding fast over the surface; unless set, the same as `friction`.
    float slidingFriction() const {
        return m_slidingFriction < 0.0f ? m_friction : m_slidingFriction;
    }
    void SetSlidingFriction(float friction);
    /// Restitution: 0 does not bounce, 1 bounces back fully.
    float bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);

  private:
    friend class Collider2D;
    void Subscribe(Collider2D& collider);
    void Unsubscribe(const Collider2D& collider);
    void Publish();

    std::string m_name;
    float m_friction;
    float m_bounciness;
    float m_slidingFriction = -1.0f;  // negative: as `m_friction`
    std::vector<Ref<Collider2D>> m_holders;
};

}  // namespace platform
