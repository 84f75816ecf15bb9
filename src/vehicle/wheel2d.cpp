/*
 * Joins a wheel's body to the car and drives, brakes and resets it. Awake comes first: it fills
 * the references and the anchor that the other methods use, registers the wheel with its
 * controller and builds the joint on the car's object. Terrain contacts set a grounded flag, which
 * Update turns into drag for driven wheels.
 */
#include "vehicle/wheel2d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/car_controller2d.h"

namespace Tavrino::CarSystem2D {

namespace {
constexpr const char* kTerrainTag = "Terrain";
// Angular drag of a driven wheel on the ground and in the air.
constexpr float kGroundDrag = 0.05f;
constexpr float kAirDrag = 1.0f;
}  // namespace

bool Wheel2D::Gas(float torque, float maxTorque) {
    platform::Rigidbody2D* body = rigidbody.get();
    // The limit tests speed alone, so a wheel above it refuses torque in the opposite direction
    // too; at exactly maxTorque it still accepts.
    if (!useMotor || !body || std::abs(body->angularVelocity()) > maxTorque) return false;
    body->AddTorque(torque * platform::Time::fixedDeltaTime(), platform::ForceMode2D::Force);
    return true;
}

void Wheel2D::Brake() {
    if (platform::Rigidbody2D* body = rigidbody.get()) body->SetAngularVelocity(0.0f);
}

// Changes only the placement; the body's velocities are not reset here. Needs the anchor.x taken
// in Awake.
void Wheel2D::Settle() {
    transform().SetLocalPosition({anchor.x, -height});
    transform().SetLocalRotation(0.0f);
}

void Wheel2D::UpdateSuspension() {
    anchor.y = -height;
    suspension.angle = suspensionAngle;
    suspension.dampingRatio = dampingRatio;
    suspension.frequency = frequency;
    platform::WheelJoint2D* joint = wheelJoint.get();
    // Without a joint the values stay in the fields; Awake calls this again once the joint exists.
    if (!joint) return;
    joint->SetAnchor(anchor);
    joint->SetSuspension(suspension);
}

void Wheel2D::Awake() {
    // Only x lasts: an authored (0.8, -0.3) with height 0.75 becomes the anchor (0.8, -0.75) in
    // UpdateSuspension.
    anchor = transform().localPosition();
    collider = GetComponent<platform::CircleCollider2D>();
    rigidbody = GetComponent<platform::Rigidbody2D>();
    CarController2D* car = controller.get();
    if (!car) {
        platform::Log::Error("Wheel2D on '" + name() + "' has no controller; it gets no joint");
        return;
    }
    car->wheels.emplace_back(this);
    // Configured before it wakes, so the joint is built once, complete.
    gameObject().scene().Build([&] {
        auto& joint = car->gameObject().AddComponent<platform::WheelJoint2D>();
        joint.SetEnableCollision(true);
        joint.SetAutoConfigureConnectedAnchor(false);
        joint.SetConnectedBody(rigidbody.get());
        joint.SetUseMotor(
            false);  // wheels are driven by torque on their bodies, never by the joint
        // Must be set before UpdateSuspension, which would otherwise return without configuring
        // the joint.
        wheelJoint = &joint;
        UpdateSuspension();
    });
}

void Wheel2D::Update() {
    if (!useMotor) return;
    if (platform::Rigidbody2D* body = rigidbody.get())
        body->SetAngularDrag(m_isGrounded ? kGroundDrag : kAirDrag);
}

void Wheel2D::OnCollisionEnter2D(const platform::Collision2D& collision) {
    if (collision.CompareTag(kTerrainTag)) m_isGrounded = true;
}

// Leaving one of two touching terrain colliders clears the flag; the next stay report from the
// other sets it again.
void Wheel2D::OnCollisionStay2D(const platform::Collision2D& collision) {
    if (collision.CompareTag(kTerrainTag)) m_isGrounded = true;
}

void Wheel2D::OnCollisionExit2D(const platform::Collision2D& collision) {
    if (collision.CompareTag(kTerrainTag)) m_isGrounded = false;
}

}  // namespace Tavrino::CarSystem2D
