/*
 * Keeps the settings of a sprung, optionally driven wheel and builds the Box2D wheel joint from
 * them. Changes to anchors or axis go through Rebuild, while spring and motor changes are written
 * into the live joint. Without a joint they just wait in the fields for CreateNative.
 */
#include "platform/physics/wheel_joint2d.h"

#include <cmath>

#include "platform/physics/physics_world_impl.h"

namespace platform {

void WheelJoint2D::SetAnchor(Vector2 anchor) {
    m_anchor = anchor;
    Rebuild();
}

void WheelJoint2D::SetConnectedAnchor(Vector2 anchor) {
    m_connectedAnchor = anchor;
    // In automatic mode the value is only stored, as the joint does not use it until the mode is
    // switched off.
    if (!m_autoConfigure) Rebuild();
}

void WheelJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    if (m_autoConfigure == value) return;
    m_autoConfigure = value;
    Rebuild();
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& suspension) {
    // Box2D fixes the axis when the joint is made, so a new angle needs a new joint; frequency and
    // damping do not.
    bool axisChanged = suspension.angle != m_suspension.angle;
    m_suspension = suspension;
    if (axisChanged)
        Rebuild();
    else
        ApplySpring();
}

void WheelJoint2D::SetUseMotor(bool value) {
    m_useMotor = value;
    ApplyMotor();
}

void WheelJoint2D::SetMotor(const JointMotor2D& motor) {
    m_motor = motor;
    ApplyMotor();
}

float WheelJoint2D::jointTranslation() const {
    return native() ? static_cast<const b2WheelJoint*>(native())->GetJointTranslation() : 0.0f;
}

void WheelJoint2D::ApplySpring() {
    auto* joint = static_cast<b2WheelJoint*>(native());
    if (!joint) return;
    float stiffness = 0.0f, damping = 0.0f;
    // Uses the bodies' masses at this moment. Two 2 kg bodies have a reduced mass of 1, so 2 Hz
    // and ratio 0.7 give a stiffness near 158 and a damping near 17.6.
    b2LinearStiffness(stiffness, damping, m_suspension.frequency, m_suspension.dampingRatio,
                      joint->GetBodyA(), joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

void WheelJoint2D::ApplyMotor() {
    auto* joint = static_cast<b2WheelJoint*>(native());
    if (!joint) return;
    joint->EnableMotor(m_useMotor);
    joint->SetMotorSpeed(m_motor.motorSpeed * kDegToRad);
    joint->SetMaxMotorTorque(m_motor.maxMotorTorque);
}

b2Joint* WheelJoint2D::CreateNative(b2World& world, b2Body& own, b2Body& other) {
    if (m_autoConfigure)
        m_autoAnchor = FromB2(other.GetLocalPoint(own.GetWorldPoint(ToB2(m_anchor))));
    float angle = m_suspension.angle * kDegToRad;
    b2WheelJointDef def;
    def.bodyA = &own;
    def.bodyB = &other;
    def.localAnchorA = ToB2(m_anchor);
    def.localAnchorB = ToB2(connectedAnchor());
    // An angle of 90 gives the axis (0, 1) in this body's frame.
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.collideConnected = enableCollision();
    def.enableMotor = m_useMotor;
    def.motorSpeed = m_motor.motorSpeed * kDegToRad;
    def.maxMotorTorque = m_motor.maxMotorTorque;
    // Stiffness and damping from the spring's frequency and damping ratio and the two masses.
    b2LinearStiffness(def.stiffness, def.damping, m_suspension.frequency, m_suspension.dampingRatio,
                      &own, &other);
    return world.CreateJoint(&def);
}

}  // namespace platform
