/*
 * Keeps the settings of a Box2D motor joint in fields, so they hold with or without a live joint.
 * Each setter stores its value and passes it on if the joint exists; CreateNative hands all of
 * them to a new one.
 */
#include "platform/physics/relative_joint2d.h"

#include "platform/physics/physics_world_impl.h"

namespace platform {

namespace {
b2MotorJoint* Motor(b2Joint* joint) {
    return static_cast<b2MotorJoint*>(joint);
}
}  // namespace

void RelativeJoint2D::SetMaxForce(float force) {
    m_maxForce = force;
    if (native()) Motor(native())->SetMaxForce(force);
}

void RelativeJoint2D::SetMaxTorque(float torque) {
    m_maxTorque = torque;
    if (native()) Motor(native())->SetMaxTorque(torque);
}

void RelativeJoint2D::SetCorrectionFactor(float factor) {
    // Box2D accepts only factors from 0 to 1, so 1.5 is stored and applied as 1.
    m_correctionFactor = b2Clamp(factor, 0.0f, 1.0f);
    if (native()) Motor(native())->SetCorrectionFactor(m_correctionFactor);
}

void RelativeJoint2D::SetLinearOffset(Vector2 offset) {
    m_linearOffset = offset;
    if (native()) Motor(native())->SetLinearOffset(ToB2(offset));
}

void RelativeJoint2D::SetAngularOffset(float degrees) {
    m_angularOffset = degrees;
    // The field stays in degrees and only Box2D gets radians: 90 becomes about 1.571.
    if (native()) Motor(native())->SetAngularOffset(degrees * kDegToRad);
}

b2Joint* RelativeJoint2D::CreateNative(b2World& world, b2Body& own, b2Body& other) {
    // The motor joint drives its body B to body A's pose plus the offsets: A is the target.
    b2MotorJointDef def;
    def.bodyA = &other;
    def.bodyB = &own;
    def.linearOffset = ToB2(m_linearOffset);
    def.angularOffset = m_angularOffset * kDegToRad;
    def.maxForce = m_maxForce;
    def.maxTorque = m_maxTorque;
    def.correctionFactor = m_correctionFactor;
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

}  // namespace platform
