#include "gameplay/map_layout.h"
#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

namespace {

// Reads the list from disk at every call, so a test may change the specs it gets without affecting
// another. A malformed entry throws here, before any of the caller's checks.
std::vector<MapSpec> AuthoredMaps() {
    auto root = platform::ContentFile::Load(platform::Assets::ContentPath("maps.json"));
    std::vector<MapSpec> maps;
    for (size_t i = 0; i < root["maps"].size(); ++i) maps.push_back(MapSpec::Read(root["maps"][i]));
    return maps;
}

}  // namespace

namespace {

// The steepest climb (degrees, the road rising towards the finish) over [from, to).
float SteepestClimb(const MapLayout& layout, float from, float to) {
    float steepest = 0.0f;
    const auto& ground = layout.ground();
    for (size_t i = 1; i < ground.size(); ++i) {
        if (ground[i].x <= from || ground[i].x > to) continue;
        const float rise = ground[i].y - ground[i - 1].y;
        steepest = std::max(steepest, std::atan2(rise, ground[i].x - ground[i - 1].x) * 57.3f);
    }
    return steepest;
}

// The mean gap between neighbouring fuel cans whose first lies in [from, to).
float MeanCanGap(const MapLayout& layout, float from, float to) {
    float sum = 0.0f;
    int n = 0;
    const auto& cans = layout.fuelCans();
    for (size_t i = 1; i < cans.size(); ++i)
        if (cans[i - 1].x >= from && cans[i - 1].x < to) sum += cans[i].x - cans[i - 1].x, ++n;
    return n ? sum / static_cast<float>(n) : 0.0f;
}

}  // namespace

// Each city asks more the further one drives: cut into bands along the course, every band has
// steeper climbs and fuel cans further apart than the one before; and each is long, with
// bridges and jumps all the way.
TEST(MapLayout, AuthoredCoursesGrowHarderWithDistance) {
    const struct {
        const char* map;
        float length;
        int bands;
    } courses[] = {
        {"Adana", 6000, 3}, {"Ankara", 9000, 3}, {"İstanbul", 12000, 4}, {"Erzurum", 15000, 4}};
    auto maps = AuthoredMaps();
    ASSERT_EQ(maps.size(), std::size(courses));
    for (size_t m = 0; m < maps.size(); ++m) {
        const MapSpec& spec = maps[m];
        SCOPED_TRACE(spec.mapName);
        EXPECT_EQ(spec.mapName, courses[m].map);
        EXPECT_FLOAT_EQ(spec.terrain.length, courses[m].length);
        EXPECT_GE(spec.terrain.bridges.size(), 5u);
        EXPECT_GE(spec.terrain.jumps.size(), 5u);
        MapLayout layout(spec);
        const float band = spec.terrain.length / static_cast<float>(courses[m].bands);
        float lastSlope = 0.0f, lastGap = 0.0f;
        for (int b = 0; b < courses[m].bands; ++b) {
            SCOPED_TRACE("band " + std::to_string(b + 1));
            const float from = layout.start().x + band * static_cast<float>(b);
            const float slope = SteepestClimb(layout, from, from + band);
            const float gap = MeanCanGap(layout, from, from + band);
            EXPECT_GT(slope, lastSlope) << "climbs steeper";
            EXPECT_GT(gap, lastGap * 1.1f) << "fuel cans further apart";
            EXPECT_LT(slope, 40.0f) << "a car can still get up";
            lastSlope = slope, lastGap = gap;
        }
        // Jumps drop the road only for a while: the course keeps near the height its city's
        // skyline is drawn for.
        for (const auto& point : layout.ground())
            ASSERT_LT(std::abs(point.y - layout.start().y), 45.0f) << "at x " << point.x;
        EXPECT_LE(layout.ground().front().x, layout.start().x - 10.0f);   // a run-up
        EXPECT_GE(layout.ground().back().x, layout.finish().x + 100.0f);  // room past the finish
        EXPECT_FLOAT_EQ(layout.finish().x - layout.start().x, spec.terrain.length);
    }
}

// The finish gate's posts, 2.5 m either side of the line, stand on the road, not in a hill;
// past the finish the road runs on nearly level well beyond what the game-over view shows.
TEST(MapLayout, TheFinishStandsOnLevelRoad) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        MapLayout layout(spec);
        const float x = layout.finish().x, y = layout.GroundHeight(x);
        for (float post : {-2.5f, 2.5f})
            EXPECT_NEAR(layout.GroundHeight(x + post), y, 0.2f) << "post at " << post;
        for (float d = 0.0f; d <= 100.0f; d += 5.0f)
            EXPECT_NEAR(layout.GroundHeight(x + d), y, 2.0f) << d << " m past the line";
    }
}

TEST(MapLayout, BothEndsOfEveryCourseRiseIntoABankNoCarCanClimb) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        MapLayout layout(spec);
        const auto& ground = layout.ground();
        // The checks at the end read the third point from either end, which must exist.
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
            // The climb is measured from the road at this end's own line, so a course that
            // finishes higher than it starts gains nothing from that.
            const float level = layout.GroundHeight(end.from);
            float highest = level, steepest = 0.0f;
            for (size_t i = 1; i < ground.size(); ++i) {
                const auto& a = ground[i - 1];
                const auto& b = ground[i];
                // The direction folds both sides into one test. With the start at 0 and direction
                // -1, a segment ending at x = 5 gives -5 and is skipped, while one ending at -5
                // gives 5 and is kept.
                if ((b.x - end.from) * static_cast<float>(end.direction) < 0.0f) continue;
                highest = std::max(highest, std::max(a.y, b.y));
                steepest = std::max(steepest, std::atan2(std::abs(b.y - a.y), b.x - a.x) * 57.3f);
            }
            EXPECT_GE(highest - level, 10.0f);
            EXPECT_GE(steepest, 70.0f);
        }
        // The walls stand at the ground's very ends: nothing lies beyond them to fall from.
        EXPECT_GE(ground.front().y, ground[2].y + 10.0f);
        // The third point from the end lies at least 10 m below the last, so that much climb fits
        // in the final two segments.
        EXPECT_GE(ground.back().y, ground[ground.size() - 3].y + 10.0f);
    }
}

TEST(MapLayout, EachCourseChangesCharacterAlongItsLength) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        // Gathered over all bands of one course: each character has to turn up once, in whichever
        // band, and a single band can set two, such as crests laid on a slope.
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
    // 16 m at full slope plus 2 m from each of the two eases makes 20 m, reached 40 m into the
    // flat band, at x = 340, and held from there on.
    EXPECT_NEAR(climb.GroundHeight(500.0f), 20.0f, 1e-3f);
    float steepestTurn = 0.0f;
    for (float x = 1.0f; x < 590.0f; x += 1.0f) {
        const float before = climb.GroundHeight(x) - climb.GroundHeight(x - 1.0f);
        const float after = climb.GroundHeight(x + 1.0f) - climb.GroundHeight(x);
        // Difference between two neighbouring one-metre rises. A sharp corner from flat to 0.1
        // would give 0.1 here; spread over 40 m it averages 0.0025.
        steepestTurn = std::max(steepestTurn, std::abs(after - before));
    }
    EXPECT_LT(steepestTurn, 0.01f) << "the slope changes over metres, not at a corner";

    spec.terrain.hills = {{0, 3.0f, 60, HillShape::Crests}};
    const MapLayout crests(spec);
    // The scan covers 60 m, one whole wavelength, so it meets a crest wherever the wave happens to
    // begin.
    float peak = -1e9f, peakX = 0.0f;
    for (float x = 100.0f; x < 160.0f; x += 0.05f)
        if (crests.GroundHeight(x) > peak) peak = crests.GroundHeight(x), peakX = x;
    // Height change over the metre before the top, and below over the metre after it. A sine of
    // this amplitude and wavelength would change by only about 0.016 m there, so 0.25 tells a
    // point from a rounded top.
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
        EXPECT_NEAR(coins[i].position.y - layout.GroundHeight(coins[i].position.x), spec.coins.lift,
                    1e-3);
        EXPECT_NE(std::find(spec.coins.values.begin(), spec.coins.values.end(), coins[i].amount),
                  spec.coins.values.end())
            << coins[i].amount;
    }
    for (size_t i = 1; i < rowStarts.size(); ++i) {
        EXPECT_GE(rowStarts[i] - rowStarts[i - 1], spec.coins.minGap - 0.01f);
        EXPECT_LE(rowStarts[i] - rowStarts[i - 1], spec.coins.maxGap + 0.01f);
    }
    // Each can hangs near its place on the authored spacing (every gap a share and some metres
    // longer than the one before): on the highest ground close by, or, where a car would be in
    // the air, just before the jump's ramp.
    const auto& fuel = layout.fuelCans();
    ASSERT_GE(fuel.size(), 5u);
    float nominal = layout.start().x + spec.fuel.firstAt, gap = spec.fuel.every;
    for (size_t i = 0; i < fuel.size(); ++i) {
        SCOPED_TRACE("can " + std::to_string(i));
        const float x = fuel[i].x;
        EXPECT_NEAR(fuel[i].y - layout.GroundHeight(x), spec.fuel.lift, 1e-3);
        const JumpSpan* over = nullptr;
        for (const JumpSpan& jump : spec.terrain.jumps) {
            if (nominal > jump.from - 6.0f && nominal < jump.to() + 45.0f) over = &jump;
            EXPECT_FALSE(x > jump.from && x < jump.to()) << "a can over a jump";
        }
        if (over) {
            EXPECT_NEAR(x, over->from - 6.0f, 1e-3);
        } else {
            EXPECT_LE(std::abs(x - nominal), 20.0f);
            for (float probe = nominal - 20.0f; probe <= nominal + 20.0f; probe += 1.0f)
                EXPECT_LE(layout.GroundHeight(probe), layout.GroundHeight(x) + 1e-3f);
        }
        nominal += gap;
        gap = gap * (1.0f + spec.fuel.growthRate) + spec.fuel.growth;
    }
    // The same spec lays the same course.
    MapLayout again(spec);
    EXPECT_EQ(again.coins().size(), coins.size());
    EXPECT_EQ(again.ground()[100].y, layout.ground()[100].y);
}

namespace {

// Builds one map entry as JSON text. Coins and bridges are pasted in as raw JSON, so a caller can
// pass a value of the wrong kind as easily as a good one. The length is fixed at 500, and the
// bridge limits near the finish tested below depend on it.
std::string MapEntry(const std::string& id, const std::string& coins,
                     const std::string& bridges = "[]") {
    return R"({"ID":")" + id +
           R"(","mapName":"X","price":0,"sprite":"a","background":"b",)"
           R"("terrain":{"length":500,"hills":[{"from":0,"amplitude":1,"wavelength":40}],"bridges":)" +
           bridges + R"(},"coins":)" + coins + R"(,"fuel":{"every":100}})";
}

// The ID has the ten characters it needs and the coins are an empty object, which leaves the
// bridges as the part under test.
std::string BridgeEntry(const std::string& bridges) {
    return MapEntry("Kq3Ldn8Tva", "{}", bridges);
}

// A 500 m course whose terrain object is `terrain` (its length given).
std::string TerrainEntry(const std::string& terrain) {
    return R"({"ID":"Kq3Ldn8Tva","mapName":"X","price":0,"sprite":"a","background":"b",)"
           R"("terrain":{"length":500,)" +
           terrain + R"(},"coins":{},"fuel":{"every":100}})";
}

constexpr const char* kHills = R"("hills":[{"from":0,"amplitude":1,"wavelength":40}])";

}  // namespace

TEST(MapLayout, EveryAuthoredCourseCrossesABridge) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        EXPECT_FALSE(spec.terrain.bridges.empty());
    }
}

// The road over a bridge is the deck: all but straight, met level from both sides, while the
// ground drawn under it drops well below into the gap and rises back to the road at the banks.
TEST(MapLayout, ABridgeDeckRunsStraightOverTheGapItsDrawnGroundDropsInto) {
    MapSpec spec;
    // With the start at x = 0, metres along the course equal world x, so the bridge's from and
    // to() can be passed straight to GroundHeight.
    spec.startX = 0.0f;
    spec.terrain.length = 600.0f;
    spec.terrain.hills = {{0, 4.0f, 45}, {150, 3.0f, 50, HillShape::Crests, 0.02f}};
    spec.terrain.bridges = {{250.0f, 40.0f}};
    const MapLayout layout(spec);
    const BridgeSpan& span = spec.terrain.bridges.front();
    const float y0 = layout.GroundHeight(span.from), y1 = layout.GroundHeight(span.to());
    float offChord = 0.0f, deepest = 0.0f;
    for (float x = span.from; x <= span.to(); x += 0.5f) {
        // Height at x of the straight line between the bridge's two ends: halfway between ends at
        // 2 m and 4 m it is 3 m.
        const float chord = y0 + (y1 - y0) * (x - span.from) / span.length;
        offChord = std::max(offChord, std::abs(layout.GroundHeight(x) - chord));
        deepest = std::max(deepest, layout.GroundHeight(x) - layout.DrawnHeight(x));
    }
    EXPECT_LT(offChord, 0.05f) << "the deck bends";
    EXPECT_GT(deepest, MapLayout::kGapDepth * 0.9f) << "no gap under the deck";
    // The hills flatten out towards the bridge no steeper than the course climbs elsewhere.
    MapSpec unbridged = spec;
    // Cleared on a copy, because span refers into spec's own list and is still used below.
    unbridged.terrain.bridges.clear();
    const MapLayout plain(unbridged);
    // Takes the height change over each half metre and doubles it to get the slope per metre: 0.2
    // m in one step is a slope of 0.4.
    auto steepest = [](const MapLayout& l, float from, float to) {
        float most = 0.0f;
        for (float x = from; x < to; x += 0.5f)
            most = std::max(most, std::abs(l.GroundHeight(x + 0.5f) - l.GroundHeight(x)) * 2.0f);
        return most;
    };
    EXPECT_LT(steepest(layout, span.from - 40.0f, span.to() + 40.0f),
              steepest(plain, 0.0f, 600.0f) + 0.1f)
        << "the approaches climb or drop too hard";
    // Away from the gap the drawn ground is the solid ground, point for point.
    const auto& drawn = layout.drawnGround();
    int inGap = 0;
    for (size_t i = 1; i < drawn.size(); ++i) {
        ASSERT_GT(drawn[i].x, drawn[i - 1].x);
        // Points on the banks' edges are left out: the drawn ground meets the road there, and the
        // strict comparison below would fail.
        if (drawn[i].x <= span.from || drawn[i].x >= span.to()) continue;
        ++inGap;
        EXPECT_LT(drawn[i].y, layout.GroundHeight(drawn[i].x)) << "at x " << drawn[i].x;
    }
    // Each solid point outside the gap has to appear in the drawn list with identical coordinates;
    // a drawn line that merely passes through it is not enough.
    for (const platform::Vector2& point : layout.ground()) {
        if (point.x > span.from && point.x < span.to()) continue;
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), point), drawn.end()) << "at x " << point.x;
    }
    EXPECT_GT(inGap, 40) << "the gap's banks are drawn finer than the road";
}

TEST(MapLayout, BridgesUpToTheirLimitsAreTaken) {
    // The values sit on the limits: the first bridge starts at 100 with length 12 and ends at 112,
    // the second starts 60 m later at 172 with length 80, and the third ends at 440, which is 60 m
    // before the finish at 500.
    const auto spec = MapSpec::Read(platform::ContentFile::Parse(
        BridgeEntry(
            R"([{"from":100,"length":12},{"from":172,"length":80},{"from":360,"length":80}])"),
        "maps.json"));
    ASSERT_EQ(spec.terrain.bridges.size(), 3u);
    EXPECT_FLOAT_EQ(spec.terrain.bridges[1].from, 172.0f);
    EXPECT_FLOAT_EQ(spec.terrain.bridges[2].to(), 440.0f);
}

TEST(MapLayout, BadMapEntriesNameTheirField) {
    struct Case {
        std::string entry;
        std::string message;
    };
    const Case cases[] = {
        {MapEntry("Short", "{}"),
         R"(maps.json: ID: an ID has exactly ten characters (got "Short"))"},
        // Weights whose sum overflows the layout's int were taken before.
        {MapEntry("Kq3Ldn8Tva", R"({"values":[5,25],"weights":[2147483647,1]})"),
         "maps.json: coins.weights: the weights add up to more than 1000000"},
        {MapEntry("Kq3Ldn8Tva", R"({"values":[5],"weights":[1000001]})"),
         "maps.json: coins.weights: the weights add up to more than 1000000"},
        {MapEntry("Kq3Ldn8Tva", R"({"values":[5,25],"weights":[1]})"),
         "maps.json: coins.weights: needs one weight per coin value"},
        {BridgeEntry(R"({"from":200})"), "maps.json: terrain.bridges: expected a list"},
        {BridgeEntry(R"([{"from":99,"length":30}])"),
         "maps.json: terrain.bridges[0].from: a bridge starts at least 100 m along (got 99)"},
        {BridgeEntry(R"([{"from":100,"length":30},{"from":180,"length":30}])"),
         "maps.json: terrain.bridges[1].from: a bridge starts at least 60 m past the one before "
         "(got 180)"},
        {BridgeEntry(R"([{"from":200,"length":11}])"), "maps.json: terrain.bridges[0].length"},
        {BridgeEntry(R"([{"from":200,"length":81}])"), "maps.json: terrain.bridges[0].length"},
        {BridgeEntry(R"([{"from":400,"length":41}])"),
         "maps.json: terrain.bridges[0].length: a bridge ends at least 60 m before the finish (got "
         "41)"},
        {BridgeEntry(R"([{"length":30}])"), "maps.json: terrain.bridges[0].from"},
        {TerrainEntry(std::string(kHills) + R"(,"jumps":[{"from":90,"rise":2,"length":12}])"),
         "maps.json: terrain.jumps[0].from: a jump starts at least 100 m along (got 90)"},
        {TerrainEntry(std::string(kHills) + R"(,"bridges":[{"from":200,"length":30}],)"
                                            R"("jumps":[{"from":150,"rise":2,"length":12}])"),
         "maps.json: terrain.jumps[0].from: a jump stays 60 m clear of every bridge"},
        {TerrainEntry(std::string(kHills) + R"(,"jumps":[{"from":120,"rise":4,"length":10}])"),
         "maps.json: terrain.jumps[0].length"},  // a lip steeper than the ramp may be
        {TerrainEntry(std::string(kHills) + R"(,"jumps":[{"from":400,"rise":2,"length":12}])"),
         "maps.json: terrain.jumps[0].from: a jump ends at least 60 m before the finish"},
        {TerrainEntry(std::string(kHills) +
                      R"(,"ramp":{"band":100,"amplitude":[1,2],"wavelength":[50,60],)"
                      R"("slope":[0,0.1],"pattern":["rolling"]})"),
         "maps.json: terrain.ramp: a course takes hills or a ramp, not both"},
        {TerrainEntry(R"("ramp":{"band":100,"amplitude":[1],"wavelength":[50,60],)"
                      R"("slope":[0,0.1],"pattern":["rolling"]})"),
         "maps.json: terrain.ramp.amplitude: expected [at the start, at the finish]"},
        {TerrainEntry(R"("ramp":{"band":100,"amplitude":[1,2],"wavelength":[50,60],)"
                      R"("slope":[0,0.1],"pattern":["bumpy"]})"),
         "maps.json: terrain.ramp.pattern[0]: expected rolling, crests, climb or downhill"},
        {BridgeEntry(R"([{"from":"far","length":30}])"), "maps.json: terrain.bridges[0].from"},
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
    // The weights add up to exactly 1000000, the largest sum accepted; one more is refused above.
    auto spec = MapSpec::Read(platform::ContentFile::Parse(
        MapEntry("Kq3Ldn8Tva", R"({"values":[5,25],"weights":[999999,1]})"), "maps.json"));
    MapLayout layout(spec);
    ASSERT_FALSE(layout.coins().empty());
    // At 999999 to 1 a course may well hold no 25 at all, so either value is accepted and neither
    // is required.
    for (const auto& coin : layout.coins())
        EXPECT_TRUE(coin.amount == 5 || coin.amount == 25) << coin.amount;
}

// A ramp lays its bands in turn, each sized by how far along it starts; a jump's road rises to
// its lip, falls below where it began and climbs back later.
TEST(MapLayout, ARampGrowsItsBandsAndAJumpDropsTheRoadForAWhile) {
    const auto spec = MapSpec::Read(platform::ContentFile::Parse(
        R"({"ID":"Kq3Ldn8Tva","mapName":"X","price":0,"sprite":"a","background":"b",)"
        R"("terrain":{"length":2000,"ramp":{"band":500,"amplitude":[1,5],"wavelength":[40,60],)"
        R"("slope":[0.02,0.06],"pattern":["rolling","climb","crests","downhill"]},)"
        R"("jumps":[{"from":700,"rise":3,"length":15,"drop":6,"landing":20}]},)"
        R"("coins":{},"fuel":{"every":100}})",
        "maps.json"));
    const auto& hills = spec.terrain.hills;
    ASSERT_EQ(hills.size(), 4u);
    const struct {
        float from, amplitude, slope;
        HillShape shape;
    } bands[] = {{0, 1, 0, HillShape::Rolling},
                 {500, 2, 0.03f, HillShape::Rolling},
                 {1000, 3, 0, HillShape::Crests},
                 {1500, 4, -0.05f, HillShape::Rolling}};
    for (size_t i = 0; i < hills.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(hills[i].from, bands[i].from);
        EXPECT_FLOAT_EQ(hills[i].amplitude, bands[i].amplitude);
        EXPECT_NEAR(hills[i].slope, bands[i].slope, 1e-6f);
        EXPECT_EQ(hills[i].shape, bands[i].shape);
    }

    MapSpec flat = spec;
    for (HillBand& band : flat.terrain.hills) band.amplitude = 0.0f, band.slope = 0.0f;
    flat.startX = 0.0f;
    const MapLayout layout(flat);
    const JumpSpan& jump = flat.terrain.jumps.front();
    EXPECT_NEAR(layout.GroundHeight(jump.from), 0.0f, 1e-3f);
    EXPECT_NEAR(layout.GroundHeight(jump.lip()), jump.rise, 1e-3f);
    EXPECT_NEAR(layout.GroundHeight(jump.to()), -jump.drop, 1e-3f);
    EXPECT_LT(layout.GroundHeight(jump.to() + 100.0f), 0.0f);
    EXPECT_NEAR(layout.GroundHeight(jump.to() + 450.0f), 0.0f, 1e-3f) << "climbed back";
    const float lipSlope = layout.GroundHeight(jump.lip()) - layout.GroundHeight(jump.lip() - 0.5f);
    EXPECT_NEAR(lipSlope * 2.0f, 2.0f * jump.rise / jump.length, 0.05f) << "the lip throws up";
}
