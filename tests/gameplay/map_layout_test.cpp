#include <algorithm>
#include "gameplay/map_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

namespace {

std::vector<MapSpec> AuthoredMaps() {
    auto root = platform::ContentFile::Load(platform::Assets::ContentPath("maps.json"));
    std::vector<MapSpec> maps;
    for (size_t i = 0; i < root["maps"].size(); ++i) maps.push_back(MapSpec::Read(root["maps"][i]));
    return maps;
}

}  // namespace

TEST(MapLayout, AuthoredCoursesAreDrivableAndGetSteeperAlongTheWay) {
    auto maps = AuthoredMaps();
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].mapName, "Adana");
    EXPECT_EQ(maps[0].price, 0);
    EXPECT_EQ(maps[2].mapName, "İstanbul");
    for (const MapSpec& spec : maps) {
        SCOPED_TRACE(spec.mapName);
        MapLayout layout(spec);
        const auto& ground = layout.ground();
        float steepestFirstThird = 0, steepestLastThird = 0;
        for (size_t i = 1; i < ground.size(); ++i) {
            ASSERT_GT(ground[i].x, ground[i - 1].x);  // listed left to right
            float slope = std::atan2(std::abs(ground[i].y - ground[i - 1].y), ground[i].x - ground[i - 1].x) * 57.3f;
            float along = (ground[i].x - layout.start().x) / spec.terrain.length;
            if (along >= 0.0f && along < 1.0f / 3)
                steepestFirstThird = std::max(steepestFirstThird, slope);
            if (along > 2.0f / 3 && along < 1.0f) steepestLastThird = std::max(steepestLastThird, slope);
        }
        EXPECT_LT(steepestLastThird, 40.0f);  // a car can still get up
        EXPECT_GT(steepestLastThird, steepestFirstThird);
        EXPECT_LE(ground.front().x, layout.start().x - 10.0f);  // a run-up behind the start
        EXPECT_GE(ground.back().x, layout.finish().x + 20.0f);   // and ground past the finish
        EXPECT_FLOAT_EQ(layout.finish().x - layout.start().x, spec.terrain.length);
    }
}

TEST(MapLayout, BothEndsOfEveryCourseRiseIntoABankNoCarCanClimb) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        MapLayout layout(spec);
        const auto& ground = layout.ground();
        ASSERT_GE(ground.size(), 4u);
        // Walking outwards from the start and from the finish, the ground climbs a wall.
        struct End {
            const char* name;
            float from;
            int direction;
        };
        for (End end : {End{"behind the start", layout.start().x, -1},
                        End{"past the finish", layout.finish().x, 1}}) {
            SCOPED_TRACE(end.name);
            const float level = layout.GroundHeight(end.from);
            float highest = level, steepest = 0.0f;
            for (size_t i = 1; i < ground.size(); ++i) {
                const auto& a = ground[i - 1];
                const auto& b = ground[i];
                if ((b.x - end.from) * static_cast<float>(end.direction) < 0.0f) continue;
                highest = std::max(highest, std::max(a.y, b.y));
                steepest = std::max(steepest, std::atan2(std::abs(b.y - a.y), b.x - a.x) * 57.3f);
            }
            EXPECT_GE(highest - level, 10.0f);
            EXPECT_GE(steepest, 70.0f);
        }
        // The walls stand at the ground's very ends: nothing lies beyond them to fall from.
        EXPECT_GE(ground.front().y, ground[2].y + 10.0f);
        EXPECT_GE(ground.back().y, ground[ground.size() - 3].y + 10.0f);
    }
}

TEST(MapLayout, EachCourseChangesCharacterAlongItsLength) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        bool rolling = false, crests = false, climb = false, downhill = false;
        for (const HillBand& band : spec.terrain.hills) {
            rolling |= band.shape == HillShape::Rolling && band.slope == 0.0f;
            crests |= band.shape == HillShape::Crests;
            climb |= band.slope > 0.0f;
            downhill |= band.slope < 0.0f;
        }
        EXPECT_TRUE(rolling && crests && climb && downhill);
    }
}

TEST(MapLayout, SlopesClimbAndFallWithoutAKinkAndCrestsComeToAPoint) {
    MapSpec spec;
    spec.startX = 0.0f;
    spec.terrain.length = 600.0f;
    spec.terrain.step = 1.0f;
    // Flat waves (amplitude 0) leave the slopes' own heights.
    spec.terrain.hills = {{0, 0, 50}, {100, 0, 50, HillShape::Rolling, 0.1f}, {300, 0, 50}};
    const MapLayout climb(spec);
    // 200 m at 0.1, of which the first 40 m ease in at half the slope on average; then the flat
    // band eases the slope out over its first 40 m, adding half of 40 m at 0.1.
    EXPECT_NEAR(climb.GroundHeight(100.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(climb.GroundHeight(300.0f), 0.1f * 160.0f + 0.1f * 20.0f, 1e-3f);
    EXPECT_NEAR(climb.GroundHeight(500.0f), 20.0f, 1e-3f);
    float steepestTurn = 0.0f;
    for (float x = 1.0f; x < 590.0f; x += 1.0f) {
        const float before = climb.GroundHeight(x) - climb.GroundHeight(x - 1.0f);
        const float after = climb.GroundHeight(x + 1.0f) - climb.GroundHeight(x);
        steepestTurn = std::max(steepestTurn, std::abs(after - before));
    }
    EXPECT_LT(steepestTurn, 0.01f) << "the slope changes over metres, not at a corner";

    spec.terrain.hills = {{0, 3.0f, 60, HillShape::Crests}};
    const MapLayout crests(spec);
    float peak = -1e9f, peakX = 0.0f;
    for (float x = 100.0f; x < 160.0f; x += 0.05f)
        if (crests.GroundHeight(x) > peak) peak = crests.GroundHeight(x), peakX = x;
    const float left = (crests.GroundHeight(peakX) - crests.GroundHeight(peakX - 1.0f));
    const float right = (crests.GroundHeight(peakX + 1.0f) - crests.GroundHeight(peakX));
    EXPECT_NEAR(peak, 3.0f, 0.01f);
    EXPECT_GT(left, 0.25f) << "the ramp up to a crest is steep to its top";
    EXPECT_LT(right, -0.25f);
}

TEST(MapLayout, CoinRowsAndFuelCansAreSpacedAsAuthored) {
    MapSpec spec = AuthoredMaps()[0];
    MapLayout layout(spec);
    const auto& coins = layout.coins();
    ASSERT_FALSE(coins.empty());
    std::vector<float> rowStarts{coins.front().position.x};
    for (size_t i = 1; i < coins.size(); ++i) {
        float gap = coins[i].position.x - coins[i - 1].position.x;
        if (gap > spec.coins.spacing + 0.01f) rowStarts.push_back(coins[i].position.x);
        EXPECT_NEAR(coins[i].position.y - layout.GroundHeight(coins[i].position.x), spec.coins.lift, 1e-3);
        EXPECT_NE(std::find(spec.coins.values.begin(), spec.coins.values.end(), coins[i].amount), spec.coins.values.end())
            << coins[i].amount;
    }
    for (size_t i = 1; i < rowStarts.size(); ++i) {
        EXPECT_GE(rowStarts[i] - rowStarts[i - 1], spec.coins.minGap - 0.01f);
        EXPECT_LE(rowStarts[i] - rowStarts[i - 1], spec.coins.maxGap + 0.01f);
    }
    const auto& fuel = layout.fuelCans();
    ASSERT_GE(fuel.size(), 5u);
    EXPECT_NEAR(fuel.front().x - layout.start().x, spec.fuel.firstAt, 1e-3);
    for (size_t i = 1; i < fuel.size(); ++i)
        EXPECT_NEAR(fuel[i].x - fuel[i - 1].x, spec.fuel.every + spec.fuel.growth * static_cast<float>(i - 1), 1e-2);
    // The same spec lays the same course.
    MapLayout again(spec);
    EXPECT_EQ(again.coins().size(), coins.size());
    EXPECT_EQ(again.ground()[100].y, layout.ground()[100].y);
}

namespace {

std::string MapEntry(const std::string& id, const std::string& coins) {
    return R"({"ID":")" + id + R"(","mapName":"X","price":0,"sprite":"a","background":"b",)"
           R"("terrain":{"length":500,"hills":[{"from":0,"amplitude":1,"wavelength":40}]},"coins":)" +
           coins + R"(,"fuel":{"every":100}})";
}

}  // namespace

TEST(MapLayout, BadMapEntriesNameTheirField) {
    struct Case {
        std::string entry;
        std::string message;
    };
    const Case cases[] = {
        {MapEntry("Short", "{}"), R"(maps.json: ID: an ID has exactly ten characters (got "Short"))"},
        // Weights whose sum overflows the layout's int were taken before.
        {MapEntry("Kq3Ldn8Tva", R"({"values":[5,25],"weights":[2147483647,1]})"),
         "maps.json: coins.weights: the weights add up to more than 1000000"},
        {MapEntry("Kq3Ldn8Tva", R"({"values":[5],"weights":[1000001]})"),
         "maps.json: coins.weights: the weights add up to more than 1000000"},
        {MapEntry("Kq3Ldn8Tva", R"({"values":[5,25],"weights":[1]})"),
         "maps.json: coins.weights: needs one weight per coin value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        try {
            MapSpec::Read(platform::ContentFile::Parse(c.entry, "maps.json"));
            ADD_FAILURE() << "accepted";
        } catch (const platform::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(MapLayout, WeightsUpToTheirLimitAreLaidOut) {
    auto spec = MapSpec::Read(platform::ContentFile::Parse(
        MapEntry("Kq3Ldn8Tva", R"({"values":[5,25],"weights":[999999,1]})"), "maps.json"));
    MapLayout layout(spec);
    ASSERT_FALSE(layout.coins().empty());
    for (const auto& coin : layout.coins()) EXPECT_TRUE(coin.amount == 5 || coin.amount == 25) << coin.amount;
}
