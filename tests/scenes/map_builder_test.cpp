/*
 * Builds the courses described in maps.json and checks what ends up in the scene: the look of the
 * cities, roadside props, bridges, coins and their labels. The specs are read from content,
 * instantiated through the fixture's Build, and then searched by component type and by object
 * names such as Prop, BridgeDeck and BridgePillar, so renaming those objects breaks the tests.
 * Expected heights come from a MapLayout made separately from the same spec. Most tests only
 * inspect the finished tree, while the car and coin tests step frames to let physics and labels
 * run. Maps built in a loop stay in the scene beside the earlier ones, which is why searches start
 * at the map just built.
 */
#include "scenes/map_builder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gameplay/coin_take_animation.h"
#include "gameplay/map.h"
#include "gameplay/map_coin.h"
#include "gameplay/map_layout.h"
#include "platform/content/assets.h"
#include "platform/content/content_node.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/video/camera.h"
#include "platform/video/font_library.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/renderer.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/terrain_renderer.h"
#include "platform/video/texture.h"
#include "platform/video/world_text.h"
#include "support/engine_fixture.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/car_recipe.h"
#include "vehicle/wheel2d.h"

namespace {

using platform::Color;
using platform::GameObject;

// Reads the content file afresh on each call and keeps the order of its "maps" array, so front()
// is the first course listed there.
std::vector<MapSpec> AuthoredMaps() {
    auto root = platform::ContentFile::Load(platform::Assets::ContentPath("maps.json"));
    std::vector<MapSpec> maps;
    for (size_t i = 0; i < root["maps"].size(); ++i) maps.push_back(MapSpec::Read(root["maps"][i]));
    return maps;
}

/// The pictures of a built map's roadside props, left to right.
std::vector<std::string> PropRow(GameObject& map) {
    // Nothing is sorted here: the left-to-right order is the order in which the search returns the
    // sprites, and the tests on neighbours and repeats depend on it.
    std::vector<std::string> row;
    for (auto* sprite : map.GetComponentsInChildren<platform::SpriteRenderer>(true))
        if (sprite->gameObject().name() == "Prop") row.push_back(sprite->sprite->texture()->name());
    return row;
}

/// What a built course shows of its city: the pictures of its moving layers, its sky, the
/// colours of its ground and the pictures of its roadside props.
struct CityLook {
    std::string name;
    // A vector, so a picture used by two layers of one city is counted twice.
    std::vector<std::string> layers;
    std::string sky;
    Color ground, grass;
    // A set, because the same prop stands many times along one course and must count once.
    std::set<std::string> props;
};

class MapBuilderTest : public EngineTest {
  protected:
    // Adds one more copy of the course to the scene and activates it before handing it back, so a
    // caller can search or simulate it straight away.
    GameObject& Build(const MapSpec& spec) {
        GameObject& map = engine().scene().Instantiate(MapBuilder::Recipe(spec), nullptr);
        map.SetActive(true);
        return map;
    }

    CityLook Look(const MapSpec& spec) {
        GameObject& map = Build(spec);
        // The initialisers are positional and follow the field order above; a field added in the
        // middle shifts the ones after it.
        CityLook look{spec.mapName, {}, {}, {}, {}, {}};
        for (auto* layer : map.GetComponentsInChildren<platform::ParallaxLayer>(true))
            look.layers.push_back(layer->sprite->texture()->name());
        // The sky hangs on the Map component of the root object, while the layers, terrain and
        // props are looked up among the children.
        look.sky = map.GetComponent<Map>()->background->texture()->name();
        auto* terrain = map.GetComponentInChildren<platform::TerrainRenderer>(true);
        look.ground = terrain->groundTop;
        look.grass = terrain->edgeTop;
        for (auto* sprite : map.GetComponentsInChildren<platform::SpriteRenderer>(true))
            if (sprite->gameObject().name() == "Prop")
                look.props.insert(sprite->sprite->texture()->name());
        return look;
    }
};

// Sharing is found by comparing sizes: pictures of all cities go into one set, whose size must
// equal the sum of the cities' own counts. With four cities of two layers the sum is 8, and one
// shared picture leaves 7 in the set. A layer picture used twice within one city fails the same
// way, but a prop repeated within a city does not, since its look already holds props in a set.
TEST_F(MapBuilderTest, EachCityShowsItsOwnLayersSkyGroundAndProps) {
    std::vector<CityLook> looks;
    for (const MapSpec& spec : AuthoredMaps()) looks.push_back(Look(spec));
    // Pins the number of authored courses, so adding or removing one in the content means changing
    // this line.
    ASSERT_EQ(looks.size(), 4u);
    std::set<std::string> allLayers, skies;
    std::set<std::string> allProps;
    for (const CityLook& look : looks) {
        SCOPED_TRACE(look.name);
        ASSERT_GE(look.layers.size(), 2u) << "far and near silhouettes";
        EXPECT_FALSE(look.props.empty()) << "no roadside props";
        skies.insert(look.sky);
        for (const auto& file : look.layers) allLayers.insert(file);
        for (const auto& file : look.props) allProps.insert(file);
    }
    size_t layerCount = 0, propCount = 0;
    for (const CityLook& look : looks)
        layerCount += look.layers.size(), propCount += look.props.size();
    EXPECT_EQ(allLayers.size(), layerCount) << "a layer picture is shared between cities";
    EXPECT_EQ(allProps.size(), propCount) << "a prop picture is shared between cities";
    EXPECT_EQ(skies.size(), looks.size()) << "cities share a sky";
    // Starting b after a compares each pair once: four cities give six pairs.
    for (size_t a = 0; a < looks.size(); ++a) {
        for (size_t b = a + 1; b < looks.size(); ++b) {
            EXPECT_NE(looks[a].ground, looks[b].ground)
                << looks[a].name << " and " << looks[b].name;
            EXPECT_NE(looks[a].grass, looks[b].grass) << looks[a].name << " and " << looks[b].name;
        }
    }
}

TEST_F(MapBuilderTest, PropsStandOnTheGroundAndRepeatOnEveryRun) {
    const MapSpec spec = AuthoredMaps().front();
    const MapLayout layout(spec);
    // Each call builds a new copy of the map, so the height checks inside run on both copies and
    // the two results can be compared.
    auto positions = [&] {
        std::vector<platform::Vector2> out;
        for (auto* sprite : Build(spec).GetComponentsInChildren<platform::SpriteRenderer>(true)) {
            if (sprite->gameObject().name() != "Prop") continue;
            // The sums below treat the position as the centre of the picture, so half the size
            // leads to its edges.
            const platform::Vector2 p = sprite->transform().position(),
                                    size = sprite->sprite->worldSize();
            // Its foot is hidden in the ground at both edges, its top stands above it.
            for (float x : {p.x - size.x / 2, p.x + size.x / 2})
                EXPECT_LT(p.y - size.y / 2, layout.GroundHeight(x)) << "a prop floats at x " << x;
            // The top must clear the ground at the prop's middle by more than 0.3, otherwise a
            // prop sunk almost to its tip would satisfy the foot check alone.
            EXPECT_GT(p.y + size.y / 2, layout.GroundHeight(p.x) + 0.3f)
                << "a prop is buried at x " << p.x;
            out.push_back(p);
        }
        return out;
    };
    const auto first = positions();
    ASSERT_GT(first.size(), 20u);
    // The comparison covers order, count and exact positions, so any random choice in the
    // placement has to come out the same on each build.
    EXPECT_EQ(positions(), first) << "props moved between two copies of the map";
}

TEST_F(MapBuilderTest, NoPropStandsNextToItsTwin) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        const auto row = PropRow(Build(spec));
        // Without a minimum length an empty row would pass, because the loop below would compare
        // nothing.
        ASSERT_GT(row.size(), 20u);
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_NE(row[i], row[i - 1]) << "props " << i - 1 << " and " << i;
    }
}

// A roadside that alternates two props, or cycles through three, reads as a pattern within a
// few hundred metres: no shift of the row by a few props may line it up with itself.
TEST_F(MapBuilderTest, PropsDoNotRepeatInTheSameOrder) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        const auto row = PropRow(Build(spec));
        ASSERT_GT(row.size(), 60u);
        // A row A B A B matches itself nowhere at shift 1 but everywhere at shift 2, and a cycle
        // of three does so at shift 3. Trying shifts up to 6 also catches longer cycles.
        for (size_t shift = 1; shift <= 6; ++shift) {
            size_t same = 0;
            // Each comparison adds 0 or 1, and the share is taken over the size - shift pairs that
            // exist. In a row of 61 props, shift 6 leaves 55 pairs, so 41 matches pass (0.745) and
            // 42 fail (0.764).
            for (size_t i = 0; i + shift < row.size(); ++i) same += row[i] == row[i + shift];
            EXPECT_LT(static_cast<double>(same) / static_cast<double>(row.size() - shift), 0.75)
                << "the props repeat every " << shift;
        }
    }
}

TEST_F(MapBuilderTest, EachBridgeIsDrawnOverItsGapAndNoPropStandsInIt) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        const MapLayout layout(spec);
        ASSERT_FALSE(layout.bridges().empty());
        // The measurements below, including the one that keeps props out, are taken against the
        // first span of the layout.
        const BridgeSpan span = layout.bridges().front();
        GameObject& map = Build(spec);
        auto* bridge = map.transform().Find("Bridge");
        ASSERT_NE(bridge, nullptr);
        // Both start far beyond any real coordinate, so the first deck replaces them and the rest
        // widen the range.
        float left = 1e9f, right = -1e9f;
        int decks = 0, pillars = 0, gaps = 0;
        for (auto* piece :
             bridge->gameObject().GetComponentsInChildren<platform::SpriteRenderer>(true)) {
            const std::string& name = piece->gameObject().name();
            const platform::Vector2 at = piece->transform().position(),
                                    size = piece->sprite->worldSize();
            // Relies on a picture that could not be loaded being at most one pixel wide.
            EXPECT_GT(piece->sprite->texture()->width(), 1)
                << piece->sprite->texture()->name() << " is missing";
            if (name == "BridgeDeck") {
                ++decks;
                left = std::min(left, at.x - size.x / 2),
                right = std::max(right, at.x + size.x / 2);
                // The road runs through the picture: its railing above, its beam below.
                EXPECT_GT(at.y + size.y / 2, layout.GroundHeight(at.x) + 0.5f);
                // Together with the check before it, this puts the road at least half a unit
                // inside the picture from both its top and its bottom edge.
                EXPECT_LT(at.y - size.y / 2, layout.GroundHeight(at.x) - 0.5f);
            }
            if (name == "BridgePillar") {
                ++pillars;
                // Over the gap the two heights differ: the road runs at GroundHeight, while
                // DrawnHeight gives the bed below it, which the foot of a pillar has to reach.
                EXPECT_LT(at.y - size.y / 2, layout.DrawnHeight(at.x))
                    << "a pillar stands on nothing";
            }
            if (name == "BridgeGap") {
                ++gaps;
                EXPECT_LT(at.y - size.y / 2, layout.DrawnHeight(at.x))
                    << "the gap's view ends above its bed";
            }
        }
        EXPECT_GE(decks, 3);
        // Pillars number one fewer than decks, so three decks go with two pillars, while each deck
        // has its own view of the gap.
        EXPECT_EQ(pillars, decks - 1);
        EXPECT_EQ(gaps, decks);
        // The outer edges of the decks must meet the ends of the span within 0.1, so neither a
        // hole nor an overhang shows at the banks.
        EXPECT_NEAR(left, span.from, 0.1f);
        EXPECT_NEAR(right, span.to(), 0.1f);
        auto* drawn = map.GetComponentInChildren<platform::TerrainRenderer>(true);
        ASSERT_NE(drawn, nullptr);
        const auto& points = drawn->points();
        // Only points strictly inside the span count. If there are none, the value stays at 1e9
        // and the check below fails, as it should for ground drawn straight from bank to bank.
        float lowest = 1e9f;
        for (const auto& point : points)
            if (point.x > span.from && point.x < span.to()) lowest = std::min(lowest, point.y);
        EXPECT_LT(lowest, layout.GroundHeight(span.from + span.length / 2) - 5.0f)
            << "the ground is drawn across the gap";
        for (auto* sprite : map.GetComponentsInChildren<platform::SpriteRenderer>(true)) {
            if (sprite->gameObject().name() != "Prop") continue;
            const float x = sprite->transform().position().x,
                        half = sprite->sprite->worldSize().x / 2;
            // The whole width counts, not just the centre. With a span from 100, a prop at 98 with
            // half width 1.5 ends at 99.5 and passes; at 99 it ends at 100.5 and fails.
            EXPECT_TRUE(x + half < span.from || x - half > span.to())
                << "a prop stands in the gap at x " << x;
        }
    }
}

// The deck is the ground: a car set down on it rests there, and a car driven over the gap
// stays up on the deck the whole way across.
TEST_F(MapBuilderTest, ACarRestsOnABridgeDeckAndDrivesAcrossAboveTheGap) {
    const MapSpec spec = AuthoredMaps().front();
    const MapLayout layout(spec);
    const BridgeSpan span = layout.bridges().front();
    // The course has to stand before a car is spawned, or there would be nothing under its wheels.
    Build(spec);
    const float middle = span.from + span.length / 2;
    auto& resting = Tavrino::CarSystem2D::CarRecipe::Spawn(
        Tavrino::CarSystem2D::CarDef::TestCar(), {middle, layout.GroundHeight(middle) + 1.3f});
    Seconds(2.0);
    // Measured over the ground at the car's present x, because it may roll a little while it
    // settles.
    const float rest =
        resting.transform().position().y - layout.GroundHeight(resting.transform().position().x);
    EXPECT_GT(rest, 0.2f) << "the car sank into the deck";
    EXPECT_LT(rest, 1.5f) << "the car did not settle";
    EXPECT_TRUE(resting.WheelsIsGrounded());
    // The limit is on the squared speed, so 0.09 means slower than 0.3.
    EXPECT_LT(resting.rigidbody()->velocity().sqrMagnitude(), 0.09f);
    // Taken out of the way, since it stands in the middle of the deck the next car has to cross.
    resting.gameObject().SetActive(false);

    auto& driving = Tavrino::CarSystem2D::CarRecipe::Spawn(
        Tavrino::CarSystem2D::CarDef::TestCar(),
        {span.from - 25.0f, layout.GroundHeight(span.from - 25.0f) + 1.3f});
    Seconds(1.0);
    // A value of -1 on this axis drives the car towards larger x. The id 1001 ties this press to
    // its release below.
    platform::InputSystem::PressAxis(platform::InputSystem::kHorizontal, 1001, -1.0f);
    float lowestOverGap = 1e9f;
    // At most 1800 frames, so a car that gets stuck ends the loop and fails the check on its
    // position instead of hanging the test.
    for (int step = 0; step < 60 * 30 && driving.transform().position().x < span.to() + 5.0f;
         ++step) {
        Frames(1);
        const platform::Vector2 at = driving.transform().position();
        if (at.x > span.from && at.x < span.to())
            lowestOverGap = std::min(lowestOverGap, at.y - layout.GroundHeight(at.x));
    }
    platform::InputSystem::ReleaseAxis(platform::InputSystem::kHorizontal, 1001);
    EXPECT_GT(driving.transform().position().x, span.to() + 5.0f) << "the car never got across";
    // A car that never reached the gap leaves the value at 1e9, which passes here but fails the
    // upper limit that follows.
    EXPECT_GT(lowestOverGap, 0.2f) << "the car dropped below the deck";
    EXPECT_LT(lowestOverGap, 1.5f);
}

/// Pixels of the frame within 0.04 of `colour` in every channel.
int CountColour(const platform::PixelBuffer& frame, Color colour) {
    int n = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Color c = frame.GetPixel(x, y);
            // The condition adds 0 or 1 per pixel. Alpha is ignored, and 0.04 allows about 10
            // steps of 255, which covers rounding and slight blending.
            n += std::abs(c.r - colour.r) < 0.04f && std::abs(c.g - colour.g) < 0.04f &&
                 std::abs(c.b - colour.b) < 0.04f;
        }
    }
    return n;
}

TEST_F(MapBuilderTest, EveryCoinWearsTheFaceOfWhatItPays) {
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        GameObject& map = Build(spec);
        for (MapCoin* coin : map.GetComponentsInChildren<MapCoin>()) {
            auto* face = coin->GetComponent<platform::SpriteRenderer>();
            ASSERT_TRUE(face && face->sprite && face->sprite->texture());
            const std::string& picture = face->sprite->texture()->name();
            const std::string expected = "coin_" + std::to_string(coin->amount) + ".png";
            // Must stop the test here: with a shorter name the unsigned subtraction below would
            // wrap round and substr would throw.
            ASSERT_GE(picture.size(), expected.size());
            // Compares only the end of the name, so a folder in front does no harm. The "coin_" in
            // front of the number keeps coin_25.png from passing for an amount of 5.
            EXPECT_EQ(picture.substr(picture.size() - expected.size()), expected) << picture;
            EXPECT_GT(face->sprite->texture()->width(), 1) << picture << " is missing";
        }
    }
}

TEST_F(MapBuilderTest, LabelsOfNeighbouringCoinsNeverOverlapEvenFullyGrown) {
    auto& fonts = engine().Module<platform::FontLibrary>();
    // The widths below are measured with the bold font, so without its file the comparison would
    // mean nothing.
    ASSERT_FALSE(platform::FontLibrary::FontFile(platform::FontStyle::Bold).empty());
    constexpr int px = 100;
    // The label's extent at the end of the take, when it is largest.
    auto halfWidth = [&](const platform::WorldText& label) {
        const float letters =
            static_cast<float>(fonts.LineWidth(label.fontStyle, px, label.text)) / px;
        // The outline adds to both sides. Letters 1.5 wide with an outline of 0.1 at size 0.4 give
        // 0.5 * 0.4 * 1.7 = 0.34, which is then multiplied by the growth.
        return 0.5f * label.size * (letters + 2.0f * label.outlineWidth) *
               CoinTakeAnimation::kGrowth;
    };
    for (const MapSpec& spec : AuthoredMaps()) {
        SCOPED_TRACE(spec.mapName);
        GameObject& map = Build(spec);
        Frames(1);  // the labels take their text
        auto coins = map.GetComponentsInChildren<MapCoin>();
        ASSERT_GT(coins.size(), 2u);
        int neighbours = 0;
        // Needs the coins in left-to-right order: a negative gap would pass for a neighbour and
        // fail the room check.
        for (size_t i = 1; i < coins.size(); ++i) {
            const float gap =
                coins[i]->transform().position().x - coins[i - 1]->transform().position().x;
            if (gap > spec.coins.spacing + 0.01f) continue;  // the next row
            ++neighbours;
            // Each label is taken as centred on its coin, so two of them just touch when their
            // half widths add up to the gap.
            const float room = halfWidth(*coins[i - 1]->label) + halfWidth(*coins[i]->label);
            ASSERT_LE(room, gap) << coins[i - 1]->label->text << " and " << coins[i]->label->text;
        }
        // Guards against a loop that skipped all pairs as belonging to different rows and so
        // checked nothing.
        EXPECT_GT(neighbours, 0);
        // Still readable: a label is not shrunk away.
        EXPECT_GE(coins.front()->label->size, 0.35f);
    }
}

TEST_F(MapBuilderTest, ATakenCoinShowsItsAmountAboveItInTheWorld) {
    auto& renderer = engine().Module<platform::Renderer>();
    // Comes before anything is built so that the later captures have a drawn frame to read.
    renderer.EnableOffscreen(320, 180);
    GameObject& map = Build(AuthoredMaps().front());
    MapCoin* coin = map.GetComponentInChildren<MapCoin>();
    ASSERT_NE(coin, nullptr);
    const platform::Vector2 at = coin->transform().position();
    auto& camera = Make("Camera").AddComponent<platform::Camera>();
    camera.viewHeight = 4.0f;
    camera.transform().SetPosition(at + platform::Vector2{0.0f, 1.0f});
    Frames(2);
    auto* label = coin->label.get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "+" + std::to_string(coin->amount));
    const Color ink = label->color;
    // The baseline: pixels of the scenery that happen to have the ink's colour are counted before
    // the coin is taken.
    const int before = CountColour(renderer.CaptureScreen(), ink);

    // The car drives through: a body tagged "Player" moving across the coin.
    GameObject& car = Make("Car");
    car.SetTag("Player");
    car.transform().SetPosition(at - platform::Vector2{2.0f, 0.0f});
    auto& body = car.AddComponent<platform::Rigidbody2D>();
    // Without gravity the body keeps the height of the coin and cannot fall past it.
    body.SetGravityScale(0.0f);
    car.AddComponent<platform::BoxCollider2D>().SetSize({1.0f, 1.0f});
    body.SetVelocity({12.0f, 0.0f});
    // At 60 frames a second this is a quarter of a second, or 3 units at speed 12, which takes the
    // body from 2 before the coin to 1 beyond it.
    Frames(15);
    ASSERT_TRUE(coin->labelCanvas->activeSelf()) << "the coin was not taken";
    const int after = CountColour(renderer.CaptureScreen(), ink);
    EXPECT_LT(before, 5) << "the label shows before the coin is taken";
    EXPECT_GT(after, before + 60) << "the label is not drawn";
}

}  // namespace
