/*
 * Checks a wheel of the car against the real physics world: how its joint is built, when torque
 * and brakes act, how drag depends on ground contact, and what counts as ground. The rear wheel is
 * the driven one and the front wheel serves as the undriven comparison. Tests on "drop" start with
 * the wheels in the air, while those on "flat" let the car settle first. Contact state changes
 * through physics callbacks, so several checks depend on whether a step has run in between.
 */
#include "vehicle/wheel2d.h"

#include <gtest/gtest.h>

#include "driving_fixture.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/terrain_recipe.h"

using namespace Tavrino::CarSystem2D;
using platform::PhysicsWorld;
using platform::Vector2;

namespace {

class WheelTest : public DrivingTest {
  protected:
    Wheel2D& rear() { return *car().wheels[0]; }
    Wheel2D& front() { return *car().wheels[1]; }
};

TEST_F(WheelTest, BuildsItsJointOnTheCarBodyWhenCreated) {
    CarDef def = CarDef::TestCar();
    def.wheels[0].position = {-0.9f, -0.3f};  // the authored y gives way to -height
    def.wheels[0].height = 0.8f;
    def.wheels[0].frequency = 3.5f;
    def.wheels[0].dampingRatio = 0.4f;
    def.wheels[0].suspensionAngle = 80.0f;
    Track("flat", def);
    ASSERT_EQ(car().wheels.size(), 2u);
    EXPECT_EQ(car().wheels[0]->name(), "WheelRear");  // in the order they were made
    EXPECT_EQ(car().wheels[1]->name(), "WheelFront");

    Wheel2D& w = rear();
    platform::WheelJoint2D& joint = *w.wheelJoint;
    EXPECT_EQ(&joint.gameObject(), &car().gameObject());
    // The anchor keeps the authored x of -0.9 but takes its y from the height of 0.8, negated.
    EXPECT_EQ(w.anchor, Vector2(-0.9f, -0.8f));
    EXPECT_EQ(joint.anchor(), Vector2(-0.9f, -0.8f));
    EXPECT_EQ(joint.connectedBody(), w.rigidbody.get());
    EXPECT_FALSE(joint.autoConfigureConnectedAnchor());
    EXPECT_EQ(joint.connectedAnchor(), Vector2(0, 0));  // the wheel's centre
    EXPECT_TRUE(joint.enableCollision());
    EXPECT_FALSE(joint.useMotor());
    EXPECT_EQ(joint.suspension().angle, 80.0f);
    EXPECT_EQ(joint.suspension().dampingRatio, 0.4f);
    EXPECT_EQ(joint.suspension().frequency, 3.5f);
    EXPECT_EQ(w.collider.get(), w.GetComponent<platform::CircleCollider2D>());
    EXPECT_TRUE(joint.isBuilt());
}

TEST_F(WheelTest, GasOnlyUnderTheCapInEitherDirectionAndOnlyWhenDriven) {
    PhysicsWorld::Current().SetGravity({0, 0});
    Track("drop");
    struct Case {
        bool driven;
        float spin;  // degrees per second before
        float torque;
        bool drives;
    };
    // The cap looks at the size of the spin and not at the torque's direction: at 1501 against a
    // cap of 1500 even a torque that would slow the wheel is refused, while 1499 still drives. The
    // last row is an undriven wheel, which ignores gas even at rest.
    const Case cases[] = {
        {true, 0, -250, true},     {true, 0, 250, true},      {true, 1499, -250, true},
        {true, 1501, -250, false}, {true, -1501, 250, false}, {true, -1501, -250, false},
        {false, 0, -250, false},
    };
    for (const Case& c : cases) {
        Wheel2D& w = c.driven ? rear() : front();
        // Without drag or gravity, torque is the one thing left that should change the spin, so
        // the refused cases can be held to a change of almost zero.
        w.rigidbody->SetAngularDrag(0.0f);
        w.rigidbody->SetAngularVelocity(c.spin);
        w.Gas(c.torque, 1500.0f);
        // Torque turns into angular velocity during a step, so the spin is read after one.
        PhysicsWorld::Current().Step(0.02f);
        float change = w.rigidbody->angularVelocity() - c.spin;
        if (c.drives) {
            // A positive product means that the spin changed in the direction of the torque,
            // whichever sign that has.
            EXPECT_GT(change * c.torque, 0.0f) << c.spin << " " << c.torque;
            EXPECT_GT(std::abs(change), 1.0f);
        } else {
            EXPECT_NEAR(change, 0.0f, 0.05f) << c.spin << " " << c.torque << " driven " << c.driven;
        }
    }
}

TEST_F(WheelTest, BrakeStopsAnyWheel) {
    PhysicsWorld::Current().SetGravity({0, 0});
    Track("drop");
    for (Wheel2D* w : {&rear(), &front()}) {
        w->rigidbody->SetAngularVelocity(700);
        w->Brake();
        // No step runs in between: Brake itself sets the spin to zero, on the driven wheel and the
        // undriven one alike.
        EXPECT_EQ(w->rigidbody->angularVelocity(), 0.0f);
    }
}

TEST_F(WheelTest, ADrivenWheelSpinsDownInTheAirAndOthersKeepTheirDrag) {
    CarDef def = CarDef::TestCar();
    def.wheels[1].angularDrag = 0.3f;
    Track("drop", def);
    // A few frames let the wheel's update set the drag while the car is still falling.
    Frames(2);
    ASSERT_FALSE(rear().IsGrounded());
    EXPECT_EQ(rear().rigidbody->angularDrag(), 1.0f);
    EXPECT_EQ(front().rigidbody->angularDrag(), 0.3f);
    Settle();
    ASSERT_TRUE(rear().IsGrounded());
    // The driven wheel swaps its airborne drag of 1.0 for 0.05 on landing; the front wheel keeps
    // its authored 0.3 in both states.
    EXPECT_EQ(rear().rigidbody->angularDrag(), 0.05f);
    EXPECT_EQ(front().rigidbody->angularDrag(), 0.3f);
}

TEST_F(WheelTest, GroundedOnlyByTerrainAndStillGroundedByASecondPiece) {
    DrivingScenario& track = Track("flat");
    // A second piece of terrain along the first.
    platform::GameObject& second = Make("second");
    // Both pieces lie at height 0 under the car, so the wheel touches two colliders at once.
    TerrainRecipe::FromPoints(second, {{-5, 0}, {5, 0}});
    Settle();
    ASSERT_TRUE(rear().IsGrounded());
    ASSERT_TRUE(car().WheelsIsGrounded());

    track.terrain->GetComponent<platform::EdgeCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(rear().IsGrounded());  // the ended contact clears it at once...
    PhysicsWorld::Current().Step(0.02f);
    EXPECT_TRUE(rear().IsGrounded());  // ...and the next step of the remaining one sets it

    // Over many steps the flag must hold on the second piece alone, not just for the step after
    // the change.
    Seconds(0.5);
    EXPECT_TRUE(rear().IsGrounded());
    second.GetComponent<platform::EdgeCollider2D>()->SetEnabled(false);
    EXPECT_FALSE(rear().IsGrounded());
}

TEST_F(WheelTest, OnlyTerrainGroundsAWheel) {
    platform::GameObject& plank = Make("plank");
    TerrainRecipe::FromPoints(plank, {{-50, 0}, {50, 0}});
    // The plank is built by the same recipe as real terrain, so the tag is the difference being
    // tested.
    plank.SetTag("Untagged");
    // The car is spawned directly because a track brings terrain of its own.
    CarController2D& controller = CarRecipe::Spawn(CarDef::TestCar(), {0, 1.3f});
    Settle();
    // Proves that the car rests on the plank; otherwise the two checks below would also pass for a
    // car in mid-air.
    EXPECT_NEAR(controller.transform().position().y, 1.08f, 0.05f);  // standing on it
    EXPECT_FALSE(controller.wheels[0]->IsGrounded());
    EXPECT_FALSE(controller.WheelsIsGrounded());
}

}  // namespace

namespace {

// A respawn moves the car's root: the wheels go along on their joints, nothing slides there.
TEST_F(WheelTest, TeleportingTheCarTakesTheWheelsAlongOnTheirJoints) {
    Track("flat");
    Settle();
    std::vector<Vector2> offsets;
    for (auto& w : car().wheels)
        offsets.push_back(w->rigidbody->position() - car().rigidbody()->position());
    // No physics step runs before the offsets are compared, so the wheel bodies have to move
    // together with the root and not be pulled after it by the joints.
    car().transform().SetPosition({150, 1.3f});
    car().Stop();
    for (size_t i = 0; i < car().wheels.size(); ++i) {
        Wheel2D& w = *car().wheels[i];
        EXPECT_TRUE(w.wheelJoint->isBuilt());
        Vector2 offset = w.rigidbody->position() - car().rigidbody()->position();
        EXPECT_NEAR(offset.x, offsets[i].x, 1e-4f);
        EXPECT_NEAR(offset.y, offsets[i].y, 1e-4f);
    }
    Settle();
    // A wheel left behind would drag the car away from 150 while it settles.
    EXPECT_NEAR(car().transform().position().x, 150.0f, 0.05f);
    EXPECT_TRUE(car().WheelsIsGrounded());
    // Driving on shows that the joints still carry the wheels' torque to the body after the jump.
    Gas();
    Seconds(1.0);
    EXPECT_GT(car().transform().position().x, 152.0f);
}

}  // namespace
