/*
 * Checks that a constrained object moves to the weighted mean of its sources plus an offset. The
 * fixture puts the constraint on a camera object, with a at (0, 0) and b at (8, 4) as possible
 * sources. The tests add them with weights and compare the position; it changes while frames run,
 * so Frames comes before At() is read.
 */
#include "platform/video/position_constraint.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/engine_fixture.h"

namespace {

using platform::Vector2;

class PositionConstraintTest : public EngineTest {
  protected:
    PositionConstraintTest() {
        constraint = &Make("Camera").AddComponent<platform::PositionConstraint>();
        a = &Make("A");
        b = &Make("B");
        a->transform().SetPosition({0, 0});
        b->transform().SetPosition({8, 4});
    }
    Vector2 At() { return constraint->transform().position(); }
    platform::PositionConstraint* constraint;
    platform::GameObject* a;
    platform::GameObject* b;
};

TEST_F(PositionConstraintTest, FollowsTheWeightedMeanPlusOffsetInLateUpdate) {
    // Weights 1 and 3 give a mean of (8 * 3 / 4, 4 * 3 / 4) = (6, 3), and the offset makes it (7,
    // 2).
    constraint->AddSource({a, 1.0f});
    constraint->AddSource({b, 3.0f});
    constraint->translationOffset = {1, -1, -10};
    Frames(1);
    EXPECT_EQ(At(), (Vector2{7, 2}));
    b->transform().SetPosition({12, 4});
    Frames(1);
    EXPECT_EQ(At(), (Vector2{10, 2}));
    constraint->translationOffset.x = -2;  // the game-over view keeps y and z
    Frames(1);
    EXPECT_EQ(At(), (Vector2{7, 2}));
    EXPECT_EQ(constraint->translationOffset.z, -10.0f);
}

TEST_F(PositionConstraintTest, SkipsGoneSourcesAndStaysPutWithNone) {
    constraint->AddSource({a, 1.0f});
    constraint->AddSource({b, 1.0f});
    Frames(1);
    EXPECT_EQ(At(), (Vector2{4, 2}));
    platform::Object::Destroy(b);
    // Destruction takes effect at the end of a frame, so the second frame is the first without b.
    Frames(2);
    EXPECT_EQ(At(), (Vector2{0, 0}));
    platform::Object::Destroy(a);
    Frames(1);  // gone at the end of this frame
    constraint->transform().SetPosition({5, 5});
    Frames(2);
    EXPECT_EQ(At(), (Vector2{5, 5}));
}

TEST_F(PositionConstraintTest, TheSourceListCanBeReplacedAndIsBoundsChecked) {
    constraint->AddSource({a, 1.0f});
    // Had a stayed in the list, the mean would be (4, 2).
    constraint->SetSources({{b, 1.0f}});
    Frames(1);
    EXPECT_EQ(At(), (Vector2{8, 4}));
    EXPECT_EQ(constraint->sourceCount(), 1);
    EXPECT_THROW(constraint->RemoveSource(1), std::out_of_range);
    EXPECT_THROW(constraint->GetSource(-1), std::out_of_range);
    constraint->RemoveSource(0);
    EXPECT_EQ(constraint->sourceCount(), 0);
    constraint->constraintActive = false;
    // An active constraint would pull the object to a at (0, 0).
    constraint->AddSource({a, 1.0f});
    Frames(1);
    EXPECT_EQ(At(), (Vector2{8, 4})) << "inactive: not moved";
}

}  // namespace
