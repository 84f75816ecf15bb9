#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/physics/wheel_joint2d.h"

namespace platform {
class CircleCollider2D;
class Rigidbody2D;
}  // namespace platform

namespace Tavrino::CarSystem2D {

class CarController2D;

/// One wheel: its own body and circle collider, held to the car body by a sprung wheel joint
/// that it builds when created. Takes drive torque or a brake lock from the controller, knows
/// whether it touches the terrain, and spins down fast in the air when it is driven.
class Wheel2D : public platform::Component {
  public:
    /// Driven by the pedals.
    bool useMotor = false;
    float dampingRatio = 0.7f;
    /// Spring frequency, cycles per second; overwritten by the wheel's Suspension.
    float frequency = 5.0f;
    /// How far below the body's origin the wheel hangs (the joint's anchor is at y = -height);
    /// overwritten by the wheel's Suspension.
    float height = 2.0f;
    /// Direction of suspension travel in degrees (90: straight up and down).
    float suspensionAngle = 90.0f;
    /// The car's drive model; the wheel registers with it and hangs its joint on its object.
    platform::Ref<CarController2D> controller;
    platform::Ref<platform::CircleCollider2D> collider;
    platform::Ref<platform::WheelJoint2D> wheelJoint;
    platform::Ref<platform::Rigidbody2D> rigidbody;
    /// The spring handed to the joint.
    platform::JointSuspension2D suspension;
    /// The joint's anchor on the body: the wheel's authored local x, and y = -height.
    platform::Vector2 anchor;

    /// Touching a collider tagged "Terrain" (as of the last physics step).
    bool IsGrounded() const { return m_isGrounded; }

    /// Adds `torque` × the fixed step as torque for this step, if driven and spinning no faster
    /// than `maxTorque` degrees per second (either way round); true when it took the torque.
    bool Gas(float torque, float maxTorque);
    /// Puts the wheel back where its spring holds it at rest (its anchor under the body),
    /// unturned: a wheel jammed into the body by a hard landing comes free.
    void Settle();
    /// Stops the wheel's rotation (driven or not).
    void Brake();
    /// Pushes height, angle, damping ratio and frequency into the joint.
    void UpdateSuspension();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnCollisionStay2D(const platform::Collision2D& collision) override;
    void OnCollisionExit2D(const platform::Collision2D& collision) override;

  private:
    bool m_isGrounded = false;
};

}  // namespace Tavrino::CarSystem2D
