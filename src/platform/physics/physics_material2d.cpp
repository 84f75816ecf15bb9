/*
 * Holds the surface values that colliders share and pushes changes out to them. Each setter stores
 * its value before publishing, so a collider told to apply the material reads the new one. Holders
 * are kept as references that can turn null, and the list is pruned along the way.
 */
#include "platform/physics/physics_material2d.h"

#include <algorithm>

#include "platform/physics/collider2d.h"

namespace platform {

PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : m_name(std::move(name)), m_friction(friction), m_bounciness(bounciness) {}

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Make(std::string name, float friction,
                                                           float bounciness) {
    return std::make_shared<PhysicsMaterial2D>(std::move(name), friction, bounciness);
}

void PhysicsMaterial2D::SetFriction(float friction) {
    m_friction = friction;
    Publish();
}

void PhysicsMaterial2D::SetSlidingFriction(float friction) {
    m_slidingFriction = friction;
    Publish();  // contacts go back to the mixed friction they started with
}

void PhysicsMaterial2D::SetBounciness(float bounciness) {
    m_bounciness = bounciness;
    Publish();
}

void PhysicsMaterial2D::Subscribe(Collider2D& collider) {
    m_holders.emplace_back(&collider);
}

// Entries whose collider is already gone are swept out in the same pass, and a collider subscribed
// twice loses both entries.
void PhysicsMaterial2D::Unsubscribe(const Collider2D& collider) {
    std::erase_if(m_holders, [&](const Ref<Collider2D>& h) { return !h || h.get() == &collider; });
}

void PhysicsMaterial2D::Publish() {
    std::erase_if(m_holders, [](const Ref<Collider2D>& h) { return !h; });
    for (const Ref<Collider2D>& holder : m_holders)
        if (Collider2D* collider = holder.get()) collider->ApplyMaterial();
}

}  // namespace platform
