/*
 * Keeps a Box2D joint in step with the component's enabled state and the bodies it needs. OnEnable
 * registers with the world and tries to build; a try that finds a body missing just returns, and
 * the world repeats it before later steps. A changed setting goes through Rebuild, which destroys
 * the old joint before making a new one.
 */
#include "platform/physics/joint2d.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world_impl.h"

namespace platform {

Joint2D::~Joint2D() {
    Release();
    if (m_world) m_world->impl().UnregisterJoint(*this);
}

PhysicsWorld* Joint2D::World() {
    if (!m_world) m_world = &gameObject().scene().engine().Module<PhysicsWorld>();
    return m_world;
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    m_connectedBody = body;
    // Kept apart from the Ref so that a connected body that has since gone is not taken for none,
    // which would tie this body to the ground.
    m_hasConnection = body != nullptr;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool value) {
    if (m_enableCollision == value) return;
    m_enableCollision = value;
    Rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return GetComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    m_live = true;
    World()->impl().RegisterJoint(*this);
    TryBuild();
}

void Joint2D::OnDisable() {
    // Disabling keeps the registration, so this flag is what stops the world from building the
    // joint again.
    m_live = false;
    Release();
}

void Joint2D::OnDestroy() {
    Release();
    if (m_world) m_world->impl().UnregisterJoint(*this);
}

void Joint2D::TryBuild() {
    if (m_joint || !m_live) return;
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->native()) return;
    b2Body* other = nullptr;
    if (m_hasConnection) {
        Rigidbody2D* connected = m_connectedBody.get();
        if (!connected || !connected->native()) return;  // not made yet, or gone
        other = connected->native();
    } else {
        other = World()->impl().ground;
    }
    if (other == own->native()) return;
    m_joint = CreateNative(World()->impl().world, *own->native(), *other);
    if (m_joint) m_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::Release() {
    if (!m_joint) return;
    b2Joint* joint = std::exchange(m_joint, nullptr);
    World()->impl().world.DestroyJoint(joint);
}

void Joint2D::Rebuild() {
    Release();
    TryBuild();
}

bool Joint2D::Uses(const b2Body* body) const {
    return m_joint && (m_joint->GetBodyA() == body || m_joint->GetBodyB() == body);
}

}  // namespace platform
