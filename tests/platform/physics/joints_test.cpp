/*
 * Builds pairs of bodies joined by a wheel joint or a relative joint, runs the engine for some
 * seconds and compares where the bodies settle with values worked out by hand. Some checks read
 * the Box2D joint underneath, which can be replaced when a setting changes, so a pointer to it is
 * good only until then. Gravity is off throughout, which leaves the joints as the only cause of
 * movement.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class JointTest : public EngineTest {
  protected:
    JointTest() { PhysicsWorld::Current().SetGravity({0, 0}); }

    // Makes an object with a body of the given mass at the given place. It adds no collider, so a
    // test that wants a shape adds its own.
    Rigidbody2D& Body(const char* name, Vector2 at, float mass) {
        GameObject& o = Make(name);
        o.transform().SetPosition(at);
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.SetMass(mass);
        return rb;
    }
};

TEST_F(JointTest, WheelJointHoldsTheWheelOnASpringAlongTheSuspensionAxis) {
    Rigidbody2D& car = Body("car", {0, 0}, 3.0f);
    Rigidbody2D& wheel = Body("wheel", {1, -2}, 1.0f);
    wheel.gameObject().AddComponent<CircleCollider2D>();
    auto& joint = car.gameObject().AddComponent<WheelJoint2D>();
    // Keeps the connected anchor from being worked out from the starting poses, which would make
    // the joint begin at rest. The wheel at y = -2 then starts 1 m below the anchor at y = -1.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetAnchor({1, -1});
    // Damping ratio 0.5, frequency 4 Hz and an axis at 90 degrees, which is straight up in the
    // car's frame.
    joint.SetSuspension({0.5f, 4.0f, 90.0f});
    joint.SetConnectedBody(&wheel);
    ASSERT_TRUE(joint.isBuilt());
    auto* native = static_cast<b2WheelJoint*>(joint.native());

    // b2LinearStiffness with the reduced mass 3*1/(3+1): k = m (2 pi f)^2, c = 2 m zeta (2 pi f).
    const float m = 0.75f, omega = 2.0f * b2_pi * 4.0f;
    EXPECT_NEAR(native->GetStiffness(), m * omega * omega, 1e-2f);
    EXPECT_NEAR(native->GetDamping(), 2.0f * m * 0.5f * omega, 1e-3f);
    EXPECT_NEAR(native->GetLocalAxisA().y, 1.0f, 1e-6f);
    EXPECT_FALSE(native->IsMotorEnabled());
    EXPECT_FALSE(native->GetCollideConnected());

    // The wheel starts 1 m below the anchor and is pulled up to it.
    EXPECT_NEAR(joint.jointTranslation(), -1.0f, 1e-4f);
    Seconds(3.0);
    EXPECT_NEAR(joint.jointTranslation(), 0.0f, 0.02f);
    // Across the axis the wheel is held rigidly at the anchor's x, in the car's frame.
    Vector2 onCar = (wheel.position() - car.position()).Rotated(-car.rotation());
    EXPECT_NEAR(onCar.x, 1.0f, 0.01f);
    EXPECT_NEAR(onCar.y, -1.0f, 0.02f);

    joint.SetSuspension({0.5f, 8.0f, 90.0f});  // in place: same axis
    EXPECT_EQ(joint.native(), native);
    // Stiffness grows with the square of the frequency, so going from 4 to 8 Hz makes it four
    // times as large, from about 474 to about 1895.
    EXPECT_NEAR(native->GetStiffness(), m * 4 * omega * omega, 1e-1f);
    // The native pointer taken earlier must not be used after this call, which is why the joint is
    // asked for it again.
    joint.SetSuspension({0.5f, 8.0f, 0.0f});  // a new axis needs a new joint
    EXPECT_NEAR(static_cast<b2WheelJoint*>(joint.native())->GetLocalAxisA().x, 1.0f, 1e-6f);
}

TEST_F(JointTest, DestroyingAJoinedBodyLeavesTheJointUnbuiltAndHarmless) {
    Rigidbody2D& car = Body("car", {0, 0}, 1.0f);
    Rigidbody2D& wheel = Body("wheel", {0, -1}, 1.0f);
    auto& joint = car.gameObject().AddComponent<WheelJoint2D>();
    joint.SetConnectedBody(&wheel);
    ASSERT_TRUE(joint.isBuilt());
    // The joint sits on the car and outlives the wheel, so it has to let go of the body it pointed
    // to. Destroying the car afterwards then takes down a joint that has no native part.
    Object::Destroy(wheel.gameObject());
    Frames(2);
    EXPECT_FALSE(joint.isBuilt());
    EXPECT_EQ(joint.connectedBody(), nullptr);
    Object::Destroy(car.gameObject());
    Frames(2);
}

TEST_F(JointTest, RelativeJointPullsItsBodyToTheConnectedBodyAndFollowsANewOne) {
    Rigidbody2D& camera = Body("camera", {0, 0}, 1.0f);
    Rigidbody2D& viewA = Body("view A", {5, 2}, 1.0f);
    Rigidbody2D& viewB = Body("view B", {-10, 4}, 1.0f);
    // Kinematic bodies are not moved by forces, so the joint can only bring the camera to the view
    // and never the view to the camera.
    viewA.SetBodyType(RigidbodyType2D::Kinematic);
    viewB.SetBodyType(RigidbodyType2D::Kinematic);
    auto& joint = camera.gameObject().AddComponent<RelativeJoint2D>();
    joint.SetMaxForce(50.0f);
    joint.SetConnectedBody(&viewA);
    Seconds(4.0);
    EXPECT_NEAR(camera.transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(camera.transform().position().y, 2.0f, 0.05f);

    joint.SetConnectedBody(&viewB);
    // At most 50 N on 1 kg gives 50 m/s², so a few frames are enough to set off but not to cover
    // the 15 m.
    Frames(3);
    EXPECT_LT(camera.position().x, 5.0f);  // on its way, not teleported
    EXPECT_GT(camera.position().x, -9.0f);
    Seconds(5.0);
    EXPECT_NEAR(camera.position().x, -10.0f, 0.05f);
    EXPECT_NEAR(camera.position().y, 4.0f, 0.05f);
}

}  // namespace
