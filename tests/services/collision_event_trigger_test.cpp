/*
 * Checks that a CollisionEventTrigger calls its handler lists only for notifications of the space
 * it is set to. Drop builds the course and the ball, Relay puts the trigger on the ball with
 * handlers that count by name in `fired`, and Run moves the ball along. Relay has to come before
 * Run, or the contacts would pass uncounted. Physics supplies the 2D notifications, and the tests
 * call the 3D ones by hand.
 */
#include "services/collision_event_trigger.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/engine_fixture.h"
#include "vehicle/terrain_recipe.h"

using Tavrino::CollisionEventTrigger;
using Space = CollisionEventTrigger::Space;

namespace {

class CollisionEventTriggerTest : public EngineTest {
  protected:
    std::map<std::string, int> fired;

    CollisionEventTrigger& Relay(platform::GameObject& on, Space space) {
        auto& relay = on.AddComponent<CollisionEventTrigger>();
        relay.worldSpace = space;
        // The inner lambda copies the name pointer and `this`, so the handlers still work after
        // Relay has returned and `count` is gone.
        auto count = [this](const char* name) { return [this, name] { fired[name] += 1; }; };
        relay._OnContactBegin = {count("begin"), count("begin2")};
        relay._OnContactStay = {count("stay")};
        relay._OnContactEnd = {count("end")};
        relay._OnAreaEnter = {count("enter")};
        relay._OnAreaStay = {count("inside")};
        relay._OnAreaExit = {count("exit")};
        return relay;
    }
    /// A ball dropped onto ground, then through a trigger area, then lifted away.
    platform::GameObject& Drop() {
        platform::GameObject& ground = Make("ground");
        Tavrino::CarSystem2D::TerrainRecipe::FromPoints(ground, {{-5, 0}, {5, 0}});
        platform::GameObject& area = Make("area");
        // The ground ends at x = 5, so an area around x = 20 keeps the two apart and the ball
        // cannot touch both at once.
        area.transform().SetPosition({20, 0});
        auto& box = area.AddComponent<platform::BoxCollider2D>();
        box.SetSize({2, 2});
        box.SetIsTrigger(true);
        platform::GameObject& ball = Make("ball");
        ball.transform().SetPosition({0, 1});
        ball.AddComponent<platform::Rigidbody2D>();
        ball.AddComponent<platform::CircleCollider2D>();
        return ball;
    }
    void Run(platform::GameObject& ball) {
        // The first half second lets the ball land on the ground. Moving it to (20, 3) ends that
        // contact and starts a fall through the area, and the longer wait lets it come out below.
        Seconds(0.5);
        ball.transform().SetPosition({20, 3});
        Seconds(1.5);
    }
};

TEST_F(CollisionEventTriggerTest, TwoDimensionalNotificationsReachTheirListsIn2DSpace) {
    platform::GameObject& ball = Drop();
    CollisionEventTrigger& relay = Relay(ball, Space::_2D);
    Run(ball);
    EXPECT_EQ(fired["begin"], 1);
    EXPECT_EQ(fired["begin2"], 1);  // every handler of the list, in order
    // Stay handlers run again and again while the contact lasts, so a lower bound is checked
    // instead of an exact count.
    EXPECT_GT(fired["stay"], 5);
    EXPECT_EQ(fired["end"], 1);
    EXPECT_EQ(fired["enter"], 1);
    EXPECT_GT(fired["inside"], 0);
    EXPECT_EQ(fired["exit"], 1);
    // Reading a count with operator[] adds a missing key, so the map must be cleared before
    // empty() can say anything.
    fired.clear();
    relay.OnCollisionEnter();
    relay.OnTriggerExit();
    EXPECT_TRUE(fired.empty());  // 3D notifications do nothing here
}

TEST_F(CollisionEventTriggerTest, ThreeDimensionalSpaceIgnores2DPhysics) {
    platform::GameObject& ball = Drop();
    CollisionEventTrigger& relay = Relay(ball, Space::_3D);
    Run(ball);
    EXPECT_TRUE(fired.empty());
    relay.OnCollisionEnter();
    relay.OnCollisionStay();
    relay.OnCollisionExit();
    relay.OnTriggerEnter();
    relay.OnTriggerStay();
    relay.OnTriggerExit();
    EXPECT_EQ(fired, (std::map<std::string, int>{{"begin", 1},
                                                 {"begin2", 1},
                                                 {"stay", 1},
                                                 {"end", 1},
                                                 {"enter", 1},
                                                 {"inside", 1},
                                                 {"exit", 1}}));
    // The numbers are pinned, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(Space::_3D), 0);
    EXPECT_EQ(static_cast<int>(Space::_2D), 1);
}

}  // namespace
