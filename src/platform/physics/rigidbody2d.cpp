/*
 * Ties a component to a Box2D body that is made on first enable, switched off and on with the
 * component, and destroyed with it. Setters store their value and also pass it to the body if
 * there is one, while CreateBody applies the stored values to a new one. Box2D recomputes mass
 * from the shapes on several occasions, so UpdateMass has to run after each of them to restore the
 * mass asked for. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/rigidbody2d.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world_impl.h"

namespace platform {

namespace {

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    // Dynamic leaves the switch by break, so a value outside the enum ends up as dynamic too.
    return b2_dynamicBody;
}

// A body with no shapes still needs some inertia, or Box2D would lock its rotation.
constexpr float kBareInertiaPerKg = 0.1f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
}

template <class F>
void Rigidbody2D::ForEachCollider(F&& visit) const {
    if (!m_body) return;
    // Colliders are gathered before the first visit, so a visit may remove fixtures without
    // breaking the walk over Box2D's linked list.
    std::vector<Collider2D*> colliders;
    for (b2Fixture* f = m_body->GetFixtureList(); f; f = f->GetNext())
        if (Collider2D* c = ColliderOf(f)) colliders.push_back(c);
    for (Collider2D* c : colliders) visit(*c);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    m_type = type;
    if (!m_body) return;
    m_body->SetType(ToB2(type));
    // SetType makes Box2D recompute the mass from the shapes, so the chosen mass must be put back.
    UpdateMass();
}

void Rigidbody2D::SetMass(float kilograms) {
    // The floor keeps the mass positive, as Box2D replaces a mass of zero or less with 1 kg.
    m_mass = std::max(kilograms, 1e-4f);
    UpdateMass();
}

float Rigidbody2D::inertia() const {
    if (!m_body) return 0.0f;
    // Box2D reports inertia about the body's origin; the parallel axis theorem moves it to the
    // centre of mass. With 1.5 kg·m², 2 kg and a centre 0.5 m off, the result is 1.5 - 2 * 0.25 =
    // 1.
    b2Vec2 c = m_body->GetLocalCenter();
    return m_body->GetInertia() - m_body->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    return m_body ? FromB2(m_body->GetWorldCenter()) : transform().position();
}

Vector2 Rigidbody2D::velocity() const {
    // Once a body exists it is the source of truth; the field holds only the last value set or
    // saved.
    return m_body ? FromB2(m_body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    m_velocity = velocity;
    if (m_body) m_body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (m_body) m_body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetDrag(float drag) {
    m_drag = drag;
    if (m_body) m_body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float angularDrag) {
    m_angularDrag = angularDrag;
    if (m_body) m_body->SetAngularDamping(angularDrag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) m_body->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    if (!m_body) return;
    m_body->SetFixedRotation(freeze);
    UpdateMass();  // Box2D recomputes the mass from the shapes here
}

Vector2 Rigidbody2D::position() const {
    return m_body ? FromB2(m_body->GetPosition()) : transform().position();
}

float Rigidbody2D::rotation() const {
    return m_body ? m_body->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body the push is dropped, not kept for later. The `true` in the calls below wakes
    // a sleeping body, which would otherwise ignore it.
    if (!m_body) return;
    if (mode == ForceMode2D::Force)
        m_body->ApplyForceToCenter(ToB2(force), true);
    else
        m_body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Force)
        m_body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    else
        m_body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!m_body) return;
    if (mode == ForceMode2D::Force)
        m_body->ApplyTorque(torque, true);
    else
        m_body->ApplyAngularImpulse(torque, true);
}

Vector2 Rigidbody2D::GetPointVelocity(Vector2 worldPoint) const {
    // With no body the stored linear velocity is returned, and any stored spin is left out.
    return m_body ? FromB2(m_body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : m_velocity;
}

bool Rigidbody2D::IsAwake() const {
    return m_body && m_body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (m_body) m_body->SetAwake(true);
}

bool Rigidbody2D::simulated() const {
    return m_body && m_body->IsEnabled();
}

void Rigidbody2D::OnEnable() {
    if (!m_body) {
        CreateBody();
    } else {
        // The pose is set before the body is enabled, so Box2D looks for contacts at the new place
        // and not at the old one.
        OnTransformChanged();  // it may have been moved while switched off
        m_world->impl().Muted([&] { m_body->SetEnabled(true); });
    }
    AdoptColliders();
    m_world->impl().BuildPendingJoints();
}

void Rigidbody2D::OnDisable() {
    if (!m_body) return;
    PhysicsWorld::Impl& impl = m_world->impl();
    // Pairs are ended while the body is still enabled, because disabling it makes Box2D drop its
    // contacts. The body itself stays, with its velocity, for the next OnEnable.
    ForEachCollider([&](Collider2D& c) { impl.EndPairsOf(c); });
    impl.Muted([&] { m_body->SetEnabled(false); });
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

void Rigidbody2D::OnTransformChanged() {
    if (!m_body) return;
    const Transform& t = transform();
    m_body->SetTransform(ToB2(t.position()), t.rotation() * kDegToRad);
    // SetTransform does not wake a sleeping body, which could then hang in the air at its new
    // place.
    m_body->SetAwake(true);
    m_world->impl().MarkBodyOrderDirty();
}

void Rigidbody2D::CreateBody() {
    // Set first, since the other methods reach the world through this pointer whenever m_body is
    // set.
    m_world = &gameObject().scene().engine().Module<PhysicsWorld>();
    const Transform& t = transform();
    b2BodyDef def;
    def.type = ToB2(m_type);
    def.position = ToB2(t.position());
    def.angle = t.rotation() * kDegToRad;
    def.linearVelocity = ToB2(m_velocity);
    def.angularVelocity = m_angularVelocity * kDegToRad;
    def.linearDamping = m_drag;
    def.angularDamping = m_angularDrag;
    def.gravityScale = m_gravityScale;
    def.fixedRotation = m_freezeRotation;
    m_body = m_world->impl().world.CreateBody(&def);
    m_world->impl().RegisterBody(*this);
    // Gives a dynamic body its mass and some inertia even before a collider has joined.
    UpdateMass();
}

void Rigidbody2D::DestroyBody() {
    // OnDestroy and the destructor both come here; the second call finds no body and returns.
    if (!m_body) return;
    PhysicsWorld::Impl& impl = m_world->impl();
    // A separate list is needed because the colliders are used again below, after the body and its
    // fixture list are gone.
    std::vector<Collider2D*> colliders;
    ForEachCollider([&](Collider2D& c) { colliders.push_back(&c); });
    for (Collider2D* c : colliders) c->DetachFromBody();
    impl.ReleaseJointsOf(m_body);
    // The motion is saved before the body goes, so that a body made later by CreateBody starts
    // with it.
    m_velocity = FromB2(m_body->GetLinearVelocity());
    m_angularVelocity = m_body->GetAngularVelocity() * kRadToDeg;
    impl.Muted([&] { impl.world.DestroyBody(m_body); });
    // Cleared before the Reattach calls, so that nothing they do can reach the destroyed body
    // through this component.
    m_body = nullptr;
    impl.UnregisterBody(*this);
    // A collider that stays (only this component went) falls back to the next body or ground.
    for (Collider2D* c : colliders)
        if (c->IsAlive() && c->isActiveAndEnabled()) c->Reattach();
}

void Rigidbody2D::AdoptColliders() {
    // A collider below a nearer Rigidbody2D belongs to that one and is passed over, as is one
    // already attached here.
    for (Collider2D* c : GetComponentsInChildren<Collider2D>(true))
        if (c->GetComponentInParent<Rigidbody2D>() == this && c->attachedRigidbody() != this)
            c->Reattach();
}

void Rigidbody2D::UpdateMass() {
    if (!m_body || m_body->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes; otherwise the data read below could be the result of an
    // earlier scaling.
    m_body->ResetMassData();
    b2MassData data;
    m_body->GetMassData(&data);
    // Keep the shapes' distribution, scaled to the mass asked for.
    float fromShapes = data.mass;
    float centreSq = b2Dot(data.center, data.center);
    float centralInertia = fromShapes > 0.0f ? data.I - fromShapes * centreSq : 0.0f;
    if (fromShapes > 0.0f && centralInertia > 0.0f) {
        centralInertia *= m_mass / fromShapes;
    } else {
        // With no usable distribution the centre goes to the body's origin; 2 kg then gets an
        // inertia of 0.2.
        data.center.SetZero();
        centreSq = 0.0f;
        centralInertia = m_mass * kBareInertiaPerKg;
    }
    data.mass = m_mass;
    data.I = centralInertia + m_mass * centreSq;
    m_body->SetMassData(&data);
}

}  // namespace platform
