#pragma once

#include "platform/core/vector2.h"
#include "platform/physics/joint2d.h"

namespace platform {

/// Pulls this object's body towards the pose of `connectedBody` plus an offset, with at most
/// `maxForce` and `maxTorque` (Box2D's motor joint). Changing the connected body makes the body
/// travel to the new one, which is how the garage camera moves between its views.
class RelativeJoint2D : public Joint2D {
  public:
    /// Newtons.
    float maxForce() const { return m_maxForce; }
    void SetMaxForce(float force);
    /// N·m.
    float maxTorque() const { return m_maxTorque; }
    void SetMaxTorque(float torque);
    /// 0..1: how much of the remaining error is taken out per step.
    float correctionFactor() const { return m_correctionFactor; }
    void SetCorrectionFactor(float factor);
    /// Wanted position of this body in the connected body's frame, metres.
    Vector2 linearOffset() const { return m_linearOffset; }
    void SetLinearOffset(Vector2 offset);
    /// Wanted rotation relative to the connected body, degrees.
    float angularOffset() const { return m_angularOffset; }
    void SetAngularOffset(float degrees);

  protected:
    b2Joint* CreateNative(b2World& world, b2Body& own, b2Body& other) override;

  private:
    float m_maxForce = 10000.0f;
    float m_maxTorque = 10000.0f;
    float m_correctionFactor = 0.3f;
    Vector2 m_linearOffset;
    float m_angularOffset = 0.0f;
};

}  // namespace platform
