/*
 * Rebuilds the enabled bodies of a Box2D world, with their fixtures and their wheel and motor
 * joints, in a second world. The constructor copies bodies first and records each original with
 * its copy in a map, which the joint copying, CopyOf and Resync then look up. Static bodies are
 * merged into one ground body, so their shapes are moved into world coordinates, while other
 * bodies keep theirs in the body's own frame.
 */
#include "bare_world_copy.h"

#include <vector>

namespace {

std::vector<b2Vec2> MovedPoints(const b2Vec2* points, int count, const b2Transform& xf) {
    std::vector<b2Vec2> moved(points, points + count);
    // Rotates, then shifts: for a body at (10, 0) turned 90 degrees, the point (2, 0) lands on
    // (10, 2).
    for (b2Vec2& p : moved) p = b2Mul(xf, p);
    return moved;
}

// A shape in its body's frame, moved into the world frame by `xf`.
std::unique_ptr<b2Shape> Moved(const b2Shape& shape, const b2Transform& xf) {
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            auto circle = std::make_unique<b2CircleShape>(static_cast<const b2CircleShape&>(shape));
            circle->m_p = b2Mul(xf, circle->m_p);
            return circle;
        }
        case b2Shape::e_edge: {
            auto edge = std::make_unique<b2EdgeShape>(static_cast<const b2EdgeShape&>(shape));
            // The neighbour vertices move with the edge, since Box2D uses them to smooth contacts
            // where edges meet.
            for (b2Vec2* v :
                 {&edge->m_vertex0, &edge->m_vertex1, &edge->m_vertex2, &edge->m_vertex3})
                *v = b2Mul(xf, *v);
            return edge;
        }
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            auto moved = std::make_unique<b2PolygonShape>();
            // Set rebuilds the normals and centroid from the moved points, so neither is left in
            // the old frame.
            moved->Set(MovedPoints(polygon.m_vertices, polygon.m_count, xf).data(),
                       polygon.m_count);
            return moved;
        }
        case b2Shape::e_chain: {
            const auto& chain = static_cast<const b2ChainShape&>(shape);
            auto moved = std::make_unique<b2ChainShape>();
            // A chain holds its vertices by pointer, so it is built anew rather than copied as the
            // circle is; CreateChain keeps its own copy of the points.
            moved->CreateChain(MovedPoints(chain.m_vertices, chain.m_count, xf).data(),
                               chain.m_count, b2Mul(xf, chain.m_prevVertex),
                               b2Mul(xf, chain.m_nextVertex));
            return moved;
        }
        default:
            return nullptr;
    }
}

b2BodyDef DefOf(const b2Body& body) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.gravityScale = body.GetGravityScale();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.awake = body.IsAwake();
    def.allowSleep = body.IsSleepingAllowed();
    return def;
}

}  // namespace

BareWorldCopy::BareWorldCopy(b2World& from)
    : m_world(std::make_unique<b2World>(from.GetGravity())) {
    // A default definition is a static body at the origin with no rotation, so its local frame is
    // the world frame.
    b2BodyDef groundDef;
    m_ground = m_world->CreateBody(&groundDef);
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
        // A disabled body gets no map entry, so CopyJoint drops the joints attached to it.
        if (!body->IsEnabled()) continue;
        if (body->GetType() == b2_staticBody) {
            CopyFixtures(*body, *m_ground, true);
            m_bodies[body] = m_ground;
            continue;
        }
        const b2BodyDef def = DefOf(*body);
        b2Body* copy = m_world->CreateBody(&def);
        CopyFixtures(*body, *copy, false);
        // Comes after the fixtures, because creating one with density recomputes the body's mass;
        // for a dynamic body this puts back the original's mass, centre and inertia.
        copy->SetMassData(&(const b2MassData&)b2MassData{body->GetMass(), body->GetLocalCenter(),
                                                         body->GetInertia()});
        m_bodies[body] = copy;
    }
    for (b2Joint* joint = from.GetJointList(); joint; joint = joint->GetNext()) CopyJoint(*joint);
}

b2Body* BareWorldCopy::CopyOf(const b2Body* original) const {
    // Also null for a body that has no map entry, such as one skipped as disabled.
    auto found = m_bodies.find(original);
    return found == m_bodies.end() || found->second == m_ground ? nullptr : found->second;
}

// The original bodies must still exist, since their state is read through the map's keys.
void BareWorldCopy::Resync() {
    for (auto& [original, copy] : m_bodies) {
        if (copy == m_ground) continue;
        copy->SetTransform(original->GetPosition(), original->GetAngle());
        copy->SetLinearVelocity(original->GetLinearVelocity());
        copy->SetAngularVelocity(original->GetAngularVelocity());
        // Set last: a non-zero velocity wakes a body, and putting it to sleep clears its
        // velocities.
        copy->SetAwake(original->IsAwake());
    }
}

void BareWorldCopy::CopyFixtures(const b2Body& from, b2Body& to, bool toWorldFrame) {
    for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
        // CreateFixture clones the shape, so the moved one can be freed at the end of each pass.
        std::unique_ptr<b2Shape> moved =
            toWorldFrame ? Moved(*f->GetShape(), from.GetTransform()) : nullptr;
        b2FixtureDef def;
        def.shape = moved ? moved.get() : f->GetShape();
        def.friction = f->GetFriction();
        def.restitution = f->GetRestitution();
        def.density = f->GetDensity();
        def.isSensor = f->IsSensor();
        def.filter = f->GetFilterData();
        to.CreateFixture(&def);
    }
}

void BareWorldCopy::CopyJoint(b2Joint& joint) {
    // The count check comes first because operator[] would insert a null copy for an unknown body,
    // which Resync would later dereference.
    b2Body* a = m_bodies.count(joint.GetBodyA()) ? m_bodies[joint.GetBodyA()] : nullptr;
    b2Body* b = m_bodies.count(joint.GetBodyB()) ? m_bodies[joint.GetBodyB()] : nullptr;
    if (!a || !b) return;
    // Joints of types other than wheel and motor are left out of the copy.
    if (joint.GetType() == e_wheelJoint) {
        const auto& wheel = static_cast<const b2WheelJoint&>(joint);
        b2WheelJointDef def;
        def.bodyA = a, def.bodyB = b;
        def.localAnchorA = wheel.GetLocalAnchorA(), def.localAnchorB = wheel.GetLocalAnchorB();
        def.localAxisA = wheel.GetLocalAxisA();
        def.enableMotor = wheel.IsMotorEnabled(), def.motorSpeed = wheel.GetMotorSpeed();
        def.maxMotorTorque = wheel.GetMaxMotorTorque();
        def.stiffness = wheel.GetStiffness(), def.damping = wheel.GetDamping();
        def.enableLimit = wheel.IsLimitEnabled();
        def.lowerTranslation = wheel.GetLowerLimit(), def.upperTranslation = wheel.GetUpperLimit();
        def.collideConnected = joint.GetCollideConnected();
        m_world->CreateJoint(&def);
    } else if (joint.GetType() == e_motorJoint) {
        const auto& motor = static_cast<const b2MotorJoint&>(joint);
        b2MotorJointDef def;
        def.bodyA = a, def.bodyB = b;
        def.linearOffset = motor.GetLinearOffset(), def.angularOffset = motor.GetAngularOffset();
        def.maxForce = motor.GetMaxForce(), def.maxTorque = motor.GetMaxTorque();
        def.correctionFactor = motor.GetCorrectionFactor();
        def.collideConnected = joint.GetCollideConnected();
        m_world->CreateJoint(&def);
    }
}
