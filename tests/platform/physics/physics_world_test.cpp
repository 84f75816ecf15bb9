/*
 * Runs the physics module inside a test engine and checks what comes out of it: poses, contact and
 * trigger notifications, ray hits, friction, mass and spin. Tests build objects on a shared
 * fixture, let simulated time pass with Seconds or Frames, then compare bodies, transforms and
 * recorded notifications with values worked out by hand. The torque test calls the world's Step
 * itself, because its numbers depend on exactly how many steps have run. The slope fixture near
 * the end adds a crate experiment on top of the same helpers.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <cmath>
#include <utility>

#include "physics_test_support.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/engine_fixture.h"
#include "vehicle/terrain_recipe.h"

using namespace platform;

namespace {

class PhysicsTest : public EngineTest {
  protected:
    PhysicsWorld& world() { return engine().Module<PhysicsWorld>(); }

    /// A dynamic ball of radius 0.5 at `at`.
    Rigidbody2D& Ball(Vector2 at, const std::string& tag = "Ball") {
        // The transform is placed before the body and its collider are added, so the ball needs no
        // later teleport to get to `at`.
        GameObject& o = Make("ball");
        o.SetTag(tag);
        o.transform().SetPosition(at);
        auto& rb = o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>();
        return rb;
    }
    /// A flat ground line from x = -20 to 20 at y = 0, built the way terrain is.
    GameObject& Ground(const std::string& tag = "Terrain") {
        // The object is named "ground" whatever the tag, and the contact test looks it up by that
        // name.
        GameObject& g = Make("ground");
        Tavrino::CarSystem2D::TerrainRecipe::FromPoints(g, {{-20, 0}, {20, 0}});
        g.SetTag(tag);
        return g;
    }
};

TEST_F(PhysicsTest, BodyFallsAndWritesItsPoseBackInDegrees) {
    Rigidbody2D& rb = Ball({0, 10});
    rb.SetAngularVelocity(90.0f);
    // Without drag the spin stays at 90 degrees a second, which the tight check on angularVelocity
    // relies on.
    rb.SetAngularDrag(0.0f);
    Seconds(1.0);
    // About g t^2 / 2 = 4.9 m in one second of fixed steps.
    EXPECT_NEAR(rb.transform().position().y, 10.0f - 4.9f, 0.2f);
    // 90 degrees a second for one second is 90 degrees. The tolerance of 3 degrees is a thirtieth
    // of a second of spin, so the number of steps run need not match exactly.
    EXPECT_NEAR(rb.transform().rotation(), 90.0f, 3.0f);
    EXPECT_NEAR(rb.angularVelocity(), 90.0f, 1e-3f);
    // Compared exactly: after the frames the transform must hold the body's own pose, not
    // something near it.
    EXPECT_EQ(rb.transform().position(), rb.position());
}

TEST_F(PhysicsTest, MovingAParentTeleportsEveryBodyBelowItAndKeepsTheirPlacement) {
    // With no gravity and the same velocity of 3, both bodies drift about 1.5 m together, so the
    // wheel is still at (2, -1) from the car when the teleport comes.
    PhysicsWorld::Current().SetGravity({0, 0});
    GameObject& root = Make("car");
    GameObject& child = Make("wheel", &root);
    child.transform().SetLocalPosition({2, -1});
    auto& rootBody = root.AddComponent<Rigidbody2D>();
    root.AddComponent<BoxCollider2D>();
    auto& childBody = child.AddComponent<Rigidbody2D>();
    child.AddComponent<CircleCollider2D>();
    rootBody.SetVelocity({3, 0});
    childBody.SetVelocity({3, 0});
    Seconds(0.5);

    // The checks straight after this run before any frame, so the bodies have to follow the
    // transform at once rather than on the next step.
    root.transform().SetPositionAndRotation({100, 50}, 90.0f);
    EXPECT_EQ(rootBody.position(), Vector2(100, 50));
    EXPECT_NEAR(rootBody.rotation(), 90.0f, 1e-3f);
    // The child's offset (2, -1) turned by 90 degrees is (1, 2).
    EXPECT_NEAR(childBody.position().x, 101.0f, 1e-3f);
    EXPECT_NEAR(childBody.position().y, 52.0f, 1e-3f);
    // A frame lets poses travel back from the bodies to the transforms. The wheel must come out at
    // its old local position, which it would not if the parent's move were counted twice.
    Frames(1);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 0.05f);
    EXPECT_NEAR(child.transform().localPosition().y, -1.0f, 0.05f);
}

TEST_F(PhysicsTest, TerrainChainHoldsFromAboveAndAChainListedLeftToRightDoesNot) {
    Ground();
    Rigidbody2D& held = Ball({0, 2});
    GameObject& wrong = Make("wrong way");
    wrong.transform().SetPosition({100, 0});
    // The chain collides on one side, to the right of the direction its points run. From x = -20
    // to 20 that side faces down, so a ball coming from above passes through. Ground hands
    // TerrainRecipe its points in the same left-to-right order and still holds, so the two calls
    // do not treat point order alike.
    wrong.AddComponent<EdgeCollider2D>().SetPoints({{-20, 0}, {20, 0}});
    Rigidbody2D& fallen = Ball({100, 2});
    Seconds(2.0);
    // A ball at rest on y = 0 has its centre one radius up, at 0.5. The other falls freely for two
    // seconds, about 19.6 m, and ends far below the -5 limit.
    EXPECT_NEAR(held.position().y, 0.5f, 0.05f);
    EXPECT_LT(fallen.position().y, -5.0f);
}

TEST_F(PhysicsTest, ContactsArriveAfterTheStepAsEnterStayExit) {
    Ground();
    // The ball's lowest point starts 0.2 m above the ground. It lands after about 0.2 s, which
    // leaves roughly 0.3 s of touching for the Stays.
    Rigidbody2D& ball = Ball({0, 0.7f});
    auto& recorder = ball.gameObject().AddComponent<ContactRecorder>();
    // Both objects get a recorder, since each side must be told of the contact and see the other's
    // tag, not its own.
    auto& groundSide = engine().scene().Find("ground")->AddComponent<ContactRecorder>();
    Seconds(0.5);
    ball.transform().SetPosition({0, 5});  // lift it off
    Frames(2);

    // Box2D forbids creating or destroying bodies and fixtures while it is stepping. A handler can
    // do so only if notifications are held back until the step is over.
    EXPECT_FALSE(recorder.calledFromSolver);
    // Folded merges the run of Stays, whose length depends on how many steps were run, so that the
    // order can be compared exactly.
    EXPECT_EQ(recorder.Folded(),
              (std::vector<std::string>{"Enter:Terrain", "Stay:Terrain", "Exit:Terrain"}));
    EXPECT_EQ(groundSide.Folded(),
              (std::vector<std::string>{"Enter:Ball", "Stay:Ball", "Exit:Ball"}));
    // One Stay per physics step while touching, none on the step that began the contact.
    EXPECT_GE(recorder.Count("Stay:Terrain"), 15);
}

TEST_F(PhysicsTest, TriggersReportAreasAndPushNothing) {
    GameObject& zone = Make("zone");
    zone.SetTag("MapFinish");
    auto& box = zone.AddComponent<BoxCollider2D>();
    // The zone is centred on the origin and spans y from -1 to 1. The ball, of radius 0.5, enters
    // it at a height of about 1.5 and leaves at about -1.5, well within the two seconds.
    box.SetSize({2, 2});
    box.SetIsTrigger(true);
    Rigidbody2D& ball = Ball({0, 3});
    auto& recorder = ball.gameObject().AddComponent<ContactRecorder>();
    Seconds(2.0);
    EXPECT_LT(ball.position().y, -3.0f);  // fell straight through
    EXPECT_EQ(recorder.Folded(),
              (std::vector<std::string>{"TriggerEnter:MapFinish", "TriggerStay:MapFinish",
                                        "TriggerExit:MapFinish"}));
}

// One way for a body to leave a contact. `end` is a plain function pointer, so the lambdas listed
// below cannot capture anything.
struct Ending {
    const char* name;
    void (*end)(GameObject& ball);
};

class EndingTest : public PhysicsTest, public ::testing::WithParamInterface<Ending> {};

// Whichever way a body leaves, the side that stays gets its Exit at once and nothing dangles.
TEST_P(EndingTest, TheOtherSideGetsItsExit) {
    GameObject& ground = Ground();
    auto& groundSide = ground.AddComponent<ContactRecorder>();
    Rigidbody2D& ball = Ball({0, 0.6f});
    // A Ref can be tested after its object is gone. Some endings destroy the ball, and a plain
    // reference to its recorder could not be checked then.
    Ref<ContactRecorder> ballSide = &ball.gameObject().AddComponent<ContactRecorder>();
    Seconds(0.3);
    // The contact must have begun before the ending is tried, otherwise a missing Exit would prove
    // nothing.
    ASSERT_EQ(groundSide.Count("Enter:Ball"), 1);
    GetParam().end(ball.gameObject());
    // Several frames pass, so a second Exit sent later would show up in the count of one.
    Frames(3);
    EXPECT_EQ(groundSide.Count("Exit:Ball"), 1);
    EXPECT_EQ(groundSide.events.back(), "Exit:Ball");
    // Where the ball's recorder outlives the ending, as when just a component is switched off, it
    // must get its own Exit too.
    if (ballSide) {
        EXPECT_EQ(ballSide->Count("Exit:Terrain"), 1);
    }
}

// The last argument names the cases after Ending::name. GoogleTest requires such names to be
// unique and made of letters, digits or underscores, so a new entry must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Physics, EndingTest,
    ::testing::Values(
        Ending{"Destroyed", [](GameObject& b) { Object::Destroy(b); }},
        Ending{"Deactivated", [](GameObject& b) { b.SetActive(false); }},
        Ending{"ColliderDisabled",
               [](GameObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); }},
        Ending{"BodyDisabled",
               [](GameObject& b) { b.GetComponent<Rigidbody2D>()->SetEnabled(false); }},
        Ending{"BodyDestroyed",
               [](GameObject& b) { Object::Destroy(*b.GetComponent<Rigidbody2D>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaycastFindsTheClosestColliderOnTheMaskedLayers) {
    // Builds a wall 1 wide and 4 high centred on x, so its left face is at x - 0.5.
    auto wall = [&](float x, int layer) -> Collider2D& {
        GameObject& o = Make("wall");
        o.SetLayer(layer);
        o.transform().SetPosition({x, 0});
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({1, 4});
        return box;
    };
    Collider2D& nearWall = wall(3, 2);
    Collider2D& farWall = wall(6, 5);

    // No step runs between building the walls and casting, so colliders must be visible to rays at
    // once. The near wall's face is at 3 - 0.5 = 2.5, which is the distance expected, and its
    // normal points back at the ray.
    RaycastHit2D any = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    EXPECT_EQ(any.collider, &nearWall);
    EXPECT_NEAR(any.distance, 2.5f, 1e-3f);
    EXPECT_NEAR(any.normal.x, -1.0f, 1e-3f);
    // The mask leaves out layer 2, so the ray goes through the near wall and reports the one
    // behind it.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::LayerBit(5)).collider, &farWall);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::LayerBit(7)));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));  // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10));   // wrong way
    EXPECT_EQ(nearWall.layer(), 2);
}

TEST_F(PhysicsTest, SharedMaterialReachesEveryHolderAndCanBeReplaced) {
    auto material = PhysicsMaterial2D::Make("tyre", 0.9f, 0.1f);
    Rigidbody2D& a = Ball({0, 5});
    Rigidbody2D& b = Ball({3, 5});
    Collider2D& ca = *a.GetComponent<Collider2D>();
    Collider2D& cb = *b.GetComponent<Collider2D>();
    ca.SetSharedMaterial(material);
    cb.SetSharedMaterial(material);
    // The fixtures already exist by now, so the material has to pass the change on to the
    // colliders that hold it; the native values show whether it did.
    material->SetFriction(0.2f);
    EXPECT_FLOAT_EQ(ca.native()->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(cb.native()->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(cb.native()->GetRestitution(), 0.1f);

    cb.SetSharedMaterial(PhysicsMaterial2D::Make("grip", 1.5f, 0.0f));
    // The second ball has let go of this material, so the change to 0.3 may reach the first ball
    // and must leave the second at 1.5.
    material->SetFriction(0.3f);
    EXPECT_FLOAT_EQ(ca.native()->GetFriction(), 0.3f);
    EXPECT_FLOAT_EQ(cb.native()->GetFriction(), 1.5f);
    EXPECT_FLOAT_EQ(cb.bounciness(), 0.0f);
}

TEST_F(PhysicsTest, TorqueAsForceActsOverTheStepAndAsImpulseAtOnce) {
    PhysicsWorld::Current().SetGravity({0, 0});
    Rigidbody2D& rb = Ball({0, 0});
    rb.SetMass(2.0f);
    rb.SetAngularDrag(0.0f);
    const float inertia = rb.inertia();
    // 0.5 * 2 * 0.25 gives 0.25, the figure behind the speeds expected below.
    EXPECT_NEAR(inertia, 0.5f * 2.0f * 0.25f, 1e-4f);  // a disc: m r^2 / 2
    constexpr float kRadToDeg = 57.29578f;

    rb.AddTorque(1.0f, ForceMode2D::Impulse);
    // Read before any step: an impulse of 1 on an inertia of 0.25 gives 4 rad/s, about 229 degrees
    // a second.
    EXPECT_NEAR(rb.angularVelocity(), 1.0f / inertia * kRadToDeg, 1e-2f);
    rb.SetAngularVelocity(0);
    rb.AddTorque(1.0f, ForceMode2D::Force);
    world().Step(0.02f);
    // The same torque as a force acts for 0.02 s and gives 0.08 rad/s, about 4.6 degrees a second.
    EXPECT_NEAR(rb.angularVelocity(), 0.02f / inertia * kRadToDeg, 1e-2f);
    rb.AddTorque(1.0f);  // a force lasts one step only
    world().Step(0.02f);
    world().Step(0.02f);
    // The spin was not reset, so this is the sum of two pushes, 0.16 rad/s or about 9.2 degrees a
    // second. Had the force lasted into the last step, it would be 0.24 rad/s.
    EXPECT_NEAR(rb.angularVelocity(), 0.04f / inertia * kRadToDeg, 1e-2f);
}

TEST_F(PhysicsTest, MassIsWhatIsAskedWhateverTheShapes) {
    GameObject& o = Make("plank");
    auto& rb = o.AddComponent<Rigidbody2D>();
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize({4, 1});
    rb.SetMass(3.0f);
    EXPECT_FLOAT_EQ(rb.native()->GetMass(), 3.0f);
    // For a 4 by 1 box of mass 3 this is 3 * 17 / 12 = 4.25: the inertia has to be scaled along
    // with the mass.
    EXPECT_NEAR(rb.inertia(), 3.0f * (16.0f + 1.0f) / 12.0f, 1e-3f);
    // Box2D works mass out again from the fixtures' densities when fixed rotation is switched, so
    // the mass asked for has to survive both switches.
    rb.SetFreezeRotation(true);
    rb.SetFreezeRotation(false);
    EXPECT_FLOAT_EQ(rb.native()->GetMass(), 3.0f);
}

TEST_F(PhysicsTest, ShapesThatCannotBeBuiltAreLoggedAndLeftOut) {
    GameObject& o = Make("odd");
    auto& poly = o.AddComponent<PolygonCollider2D>();
    // The three points lie on one line, so there is no polygon to build.
    poly.SetPoints({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_FALSE(poly.isAttached());
    EXPECT_TRUE(m_log.Contains("enclose no area"));
    // A failed shape is not final: the same collider attaches once it is given usable points.
    poly.SetPoints({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(poly.isAttached());
    auto& edge = Make("edge").AddComponent<EdgeCollider2D>();
    edge.SetPoints({{0, 0}, {0.001f, 0}});
    EXPECT_FALSE(edge.isAttached());
    // Dropping the point at 1.001 leaves three points, hence two edges.
    edge.SetPoints({{0, 0}, {1, 0}, {1.001f, 0}, {2, 0}});
    EXPECT_EQ(edge.edgeCount(), 2);  // the near-duplicate point is dropped
}

TEST_F(PhysicsTest, AColliderMovedOnItsBodyIsRebuiltThere) {
    PhysicsWorld::Current().SetGravity({0, 0});
    GameObject& root = Make("body");
    root.AddComponent<Rigidbody2D>();
    GameObject& part = Make("bumper", &root);
    auto& box = part.AddComponent<BoxCollider2D>();
    // The bumper has no body of its own and must attach to its parent's.
    ASSERT_EQ(box.attachedRigidbody(), root.GetComponent<Rigidbody2D>());
    part.transform().SetLocalPosition({3, 0});
    // The first ray finds the box at its new place. The second, through the old place, must miss,
    // which shows that the former shape is gone. No step runs in between.
    EXPECT_EQ(Physics2D::Raycast({3, 5}, {0, -1}, 10).collider, &box);
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 10));
}

}  // namespace

namespace {

// A crate on a 20° slope whose surface holds with 1 at rest and `sliding` once slid over:
// the first time at rest, the second pushed down the slope at 4 m/s. Returns how far down the
// slope it went in two seconds each time.
class SlipperySlopeTest : public PhysicsTest {
  protected:
    // Returns the distance at rest first and the pushed one second, positive meaning downhill. The
    // slope's previous material is replaced, so one slope can serve several calls.
    std::pair<float, float> CrateOnSlope(GameObject& slope, float sliding) {
        auto surface = PhysicsMaterial2D::Make("snow", 1.0f, 0.0f);
        surface->SetSlidingFriction(sliding);
        slope.GetComponent<EdgeCollider2D>()->SetSharedMaterial(surface);
        std::pair<float, float> went;
        for (float push : {0.0f, 4.0f}) {
            GameObject& crate = Make("crate");
            const float angle = 20.0f * 0.017453292f;
            const Vector2 down{-std::cos(angle), -std::sin(angle)};
            // The crate's centre sits 0.55 from the surface, measured square to it: half its side
            // plus a gap of 0.05. Dividing by cos 20° turns that into a height above the origin,
            // about 0.585.
            crate.transform().SetPosition({0.0f, 0.55f / std::cos(angle)});
            crate.transform().SetRotation(20.0f);
            auto& rb = crate.AddComponent<Rigidbody2D>();
            crate.AddComponent<BoxCollider2D>().SetSize({1, 1});
            rb.SetVelocity(down * push);
            const Vector2 from = rb.position();
            Seconds(2.0);
            // Projected on the downhill direction, so movement square to the slope does not count.
            const float along = Vector2::Dot(rb.position() - from, down);
            (push == 0.0f ? went.first : went.second) = along;
            // The crate must be gone before the next one is made at the same spot, or the two
            // would collide.
            Object::Destroy(crate);
            Seconds(0.1);
        }
        return went;
    }
};

}  // namespace

TEST_F(SlipperySlopeTest, ASurfaceThatHoldsLessWhenSlidOverHoldsAtRestAndLetsASlidingCrateGo) {
    GameObject& slope = Make("slope");
    Tavrino::CarSystem2D::TerrainRecipe::FromPoints(slope,
                                                    {{-30, -30 * 0.364f}, {30, 30 * 0.364f}});
    const auto plain = CrateOnSlope(slope, 1.0f);
    const auto snow = CrateOnSlope(slope, 0.1f);
    // The crate's own 0.4 mixes to 0.63 holding: above tan 20° = 0.36, below it sliding at 0.2.
    EXPECT_NEAR(plain.first, 0.0f, 0.05f);
    EXPECT_NEAR(snow.first, 0.0f, 0.05f) << "at rest it holds as well as the plain surface";
    // Sliding on the plain surface, the crate slows by about 9.81 * (0.63 * 0.94 - 0.34) = 2.5
    // m/s², so from 4 m/s it stops after 16 / 5 = 3.2 m.
    EXPECT_LT(plain.second, 4.0f) << "pushed, the plain surface stops it within metres";
    // The snow mixes to sqrt(0.4 * 0.1) = 0.2, less than the pull of the slope. The crate gains
    // about 1.5 m/s² and covers some 11 m in two seconds.
    EXPECT_GT(snow.second, 8.0f) << "the slippery one lets it slide on down";
}
