#pragma once

#include "platform/core/vector2.h"
#include "platform/physics/joint2d.h"

namespace platform {

/// The spring of a wheel joint.
struct JointSuspension2D {
    float dampingRatio = 0.7f;
    /// Cycles per second.
    float frequency = 2.0f;
    /// Direction of travel in degrees in the frame of this object's body (90: up and down).
    float angle = 90.0f;
};

/// The joint's motor, which turns the connected body relative to this one.
struct JointMotor2D {
    /// Degrees per second.
    float motorSpeed = 0.0f;
    /// N·m.
    float maxMotorTorque = 10000.0f;
};

/// A wheel on a sprung axle: the connected body slides along the suspension axis through
/// `anchor` (held by a spring of the given frequency and damping ratio, stiffness from Box2D's
/// b2LinearStiffness with the two bodies' masses) and turns freely unless the motor is on.
class WheelJoint2D : public Joint2D {
  public:
    /// On this object's body, in its local frame, metres.
    Vector2 anchor() const { return m_anchor; }
    void SetAnchor(Vector2 anchor);
    /// On the connected body, in its local frame. While autoConfigureConnectedAnchor is on it is
    /// where `anchor` lies on the connected body when the joint is built; off, it is the value
    /// set here (default: the connected body's origin).
    Vector2 connectedAnchor() const { return m_autoConfigure ? m_autoAnchor : m_connectedAnchor; }
    void SetConnectedAnchor(Vector2 anchor);
    bool autoConfigureConnectedAnchor() const { return m_autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool value);

    const JointSuspension2D& suspension() const { return m_suspension; }
    void SetSuspension(const JointSuspension2D& suspension);
    bool useMotor() const { return m_useMotor; }
    void SetUseMotor(bool value);
    const JointMotor2D& motor() const { return m_motor; }
    void SetMotor(const JointMotor2D& motor);

    /// Displacement along the suspension axis, metres.
    float jointTranslation() const;

  protected:
    b2Joint* CreateNative(b2World& world, b2Body& own, b2Body& other) override;

  private:
    void ApplySpring();
    void ApplyMotor();

    Vector2 m_anchor;
    Vector2 m_connectedAnchor;
    Vector2 m_autoAnchor;
    bool m_autoConfigure = true;
    JointSuspension2D m_suspension;
    bool m_useMotor = false;
    JointMotor2D m_motor;
};

}  // namespace platform
