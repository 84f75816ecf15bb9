/*
 * Checks the track builder itself without touching a pedal: each named track must carry a resting
 * car on ground that follows its height function, terrain points must come out in the expected
 * order, and an unknown name must throw.
 */
#include "driving_scenarios.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "driving_fixture.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics2d.h"
#include "vehicle/terrain_recipe.h"

using namespace Tavrino::CarSystem2D;

namespace {

class DrivingScenariosTest : public DrivingTest {};

TEST_F(DrivingScenariosTest, EveryTrackIsSolidTerrainUnderItsCar) {
    for (const std::string& name : DrivingScenarios::Names()) {
        m_engine.reset();
        m_engine = std::make_unique<platform::Engine>();
        DrivingScenario& track = Track(name);
        EXPECT_TRUE(track.terrain->CompareTag("Terrain")) << name;
        Seconds(2.0);
        float x = car().transform().position().x;
        // The ground is taken at the car's present x, since it may have rolled during the two
        // seconds.
        EXPECT_NEAR(car().transform().position().y - track.ground(x), 1.08f, 0.15f)
            << name << " at x " << x;
        EXPECT_TRUE(car().WheelsIsGrounded()) << name;
        // The ground line is where the height function says.
        auto hit = platform::Physics2D::Raycast({x + 3, 50}, {0, -1}, 100);
        // Asserted, because the hit point below means nothing without a hit.
        ASSERT_TRUE(hit) << name;
        EXPECT_NEAR(hit.point.y, track.ground(x + 3), 0.05f) << name;
    }
}

TEST_F(DrivingScenariosTest, TerrainFromPointsListsThemRightToLeft) {
    platform::GameObject& ground = Make("ground");
    auto& edge = TerrainRecipe::FromPoints(ground, {{0, 0}, {10, 1}, {20, 0}});
    EXPECT_EQ(edge.points().front(), platform::Vector2(20, 0));
    EXPECT_EQ(edge.points().back(), platform::Vector2(0, 0));
    // The range is no multiple of the step, so the end point 2.5 is added after 2.
    EXPECT_EQ(TerrainRecipe::Sample([](float x) { return x; }, 0, 2.5f, 1).size(),
              4u);  // 0, 1, 2, 2.5
}

TEST_F(DrivingScenariosTest, AnUnknownTrackIsAnError) {
    EXPECT_THROW(DrivingScenarios::Build("moon"), std::out_of_range);
    // Adding or removing a track means changing this count.
    EXPECT_EQ(DrivingScenarios::Names().size(), 6u);
}

}  // namespace
