#include "platform/physics/collider2d.h"

#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody2d.h"

namespace platform {

namespace {
constexpr float kDefaultFriction = 0.4f;
constexpr float kDefaultBounciness = 0.0f;
constexpr float kFrameTolerance = 1e-5f;
}  // namespace

Collider2D::~Collider2D() {
    // Normally gone in OnDisable; this covers a collider torn down without one.
    if (m_fixture) Detach();
    if (m_material) m_material->Unsubscribe(*this);
}

void Collider2D::SetIsTrigger(bool value) {
    if (m_isTrigger == value) return;
    m_isTrigger = value;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetDensity(float density) {
    m_density = density;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    if (m_material == material) return;
    if (m_material) m_material->Unsubscribe(*this);
    m_material = std::move(material);
    if (m_material) m_material->Subscribe(*this);
    ApplyMaterial();
}

float Collider2D::friction() const {
    return m_material ? m_material->friction() : kDefaultFriction;
}

float Collider2D::slidingFriction() const {
    return m_material ? m_material->slidingFriction() : kDefaultFriction;
}

float Collider2D::bounciness() const {
    return m_material ? m_material->bounciness() : kDefaultBounciness;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return m_fixture ? m_rigidbody : nullptr;
}

int Collider2D::layer() const {
    return gameObject().layer();
}

void Collider2D::Awake() {
    m_world = &gameObject().scene().engine().Module<PhysicsWorld>();
}

void Collider2D::OnEnable() {
    m_live = true;
    Attach();
}

void Collider2D::OnDisable() {
    Detach();
    m_live = false;
}

void Collider2D::OnDestroy() {
    Detach();
}

void Collider2D::OnTransformChanged() {
    // Moving the body's object moves us along; only a change of our place on the body rebuilds
    // (for a collider on the world's static body, any move).
    if (m_fixture && !FrameMatches()) Reattach();
}

void Collider2D::Reattach() {
    Detach();
    Attach();
}

void Collider2D::DetachFromBody() {
    Detach();
}

void Collider2D::ShapeChanged() {
    if (m_fixture)
        Reattach();
    else
        Attach();  // a shape that could not be built before may be complete now
}

void Collider2D::ApplyMaterial() {
    if (!m_fixture) return;
    m_fixture->SetFriction(friction());
    m_fixture->SetRestitution(bounciness());
    // Contacts mix the two surfaces when they begin; the ones under way take the new values too.
    for (b2ContactEdge* edge = m_fixture->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (contact->GetFixtureA() == m_fixture || contact->GetFixtureB() == m_fixture) {
            contact->ResetFriction();
            contact->ResetRestitution();
        }
    }
}

Vector2 Collider2D::BodyPoint(Vector2 local) const {
    return m_framePosition + Scale(local, m_frameScale).Rotated(m_frameRotation);
}

Rigidbody2D* Collider2D::LiveRigidbody() const {
    Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
    return rb && rb->simulated() ? rb : nullptr;
}

void Collider2D::PoseOnBody(Vector2& position, float& rotation) const {
    const Transform& self = transform();
    if (!m_rigidbody) {
        // The world's static body sits at the origin, unturned.
        position = self.position();
        rotation = self.rotation();
        return;
    }
    const Transform& bodyTransform = m_rigidbody->transform();
    const float bodyRotation = bodyTransform.rotation();
    position = (self.position() - bodyTransform.position()).Rotated(-bodyRotation);
    rotation = self.rotation() - bodyRotation;
}

void Collider2D::TakeFrame() {
    m_frameScale = transform().lossyScale();
    PoseOnBody(m_framePosition, m_frameRotation);
}

bool Collider2D::FrameMatches() const {
    Vector2 position;
    float rotation = 0.0f;
    PoseOnBody(position, rotation);
    return (position - m_framePosition).sqrMagnitude() <= kFrameTolerance &&
           std::abs(rotation - m_frameRotation) <= 1e-3f &&
           (transform().lossyScale() - m_frameScale).sqrMagnitude() <= kFrameTolerance;
}

void Collider2D::Attach() {
    if (m_fixture || !m_live || !m_world) return;
    PhysicsWorld::Impl& impl = m_world->impl();
    m_rigidbody = LiveRigidbody();
    // Without a Rigidbody2D the fixture goes on the world's one static body: Box2D walks every
    // body on every step, and a course has a static collider for each coin and fuel can.
    b2Body* body = m_rigidbody ? m_rigidbody->native() : impl.ground;
    TakeFrame();
    std::unique_ptr<b2Shape> shape = BuildShape();
    if (!shape) {
        m_rigidbody = nullptr;
        return;
    }
    b2FixtureDef def;
    def.shape = shape.get();
    def.friction = friction();
    def.restitution = bounciness();
    def.density = m_isTrigger ? 0.0f : m_density;  // triggers add no mass
    def.isSensor = m_isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_fixture = body->CreateFixture(&def);
    if (m_rigidbody) m_rigidbody->UpdateMass();
}

void Collider2D::Detach() {
    if (!m_fixture) return;
    PhysicsWorld::Impl& impl = m_world->impl();
    b2Fixture* fixture = std::exchange(m_fixture, nullptr);
    Rigidbody2D* rb = std::exchange(m_rigidbody, nullptr);
    impl.EndPairsOf(*this);
    impl.Muted([&] { fixture->GetBody()->DestroyFixture(fixture); });
    if (rb && rb->native()) rb->UpdateMass();
}

}  // namespace platform
