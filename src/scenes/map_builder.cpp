#include "scenes/map_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "gameplay/coin_take_animation.h"
#include "gameplay/course_marks.h"
#include "gameplay/ghost_car.h"
#include "gameplay/ghost_recorder.h"
#include "gameplay/landing_feel.h"
#include "gameplay/map.h"
#include "gameplay/map_coin.h"
#include "gameplay/map_fuel.h"
#include "gameplay/map_layout.h"
#include "gameplay/record_flag.h"
#include "gameplay/trick_counter.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/video/font_library.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/terrain_renderer.h"
#include "platform/video/world_text.h"
#include "scenes/map_art.h"
#include "vehicle/terrain_recipe.h"

using platform::GameObject;
using platform::Vector2;

namespace {

constexpr int kPickupOrder = 5;
// Roadside props stand behind the ground's body, which hides their feet.
constexpr int kPropOrder = -5;
// A bridge's deck and railing stand in front of the ground and behind the car; the view into
// its gap and its pillars stand behind the ground, whose banks and bed cover their edges.
constexpr int kDeckOrder = 2;
constexpr int kPillarOrder = -3;
constexpr int kGapOrder = -4;
constexpr float kDeckPiece = 8.0f;  // metres of deck one picture covers, about
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPieceOverlap = 0.06f;  // metres neighbouring pieces overlap, so no seam shows

GameObject& Child(GameObject& parent, const std::string& name, Vector2 localPosition) {
    GameObject& o = GameObject::Create(name, &parent);
    o.transform().SetLocalPosition(localPosition);
    return o;
}

platform::SpriteRenderer& Sprite(GameObject& o, const std::string& picture, int order,
                                 float widthMetres) {
    auto& renderer = o.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = platform::Sprite::LoadSized(picture, widthMetres);
    renderer.sortingOrder = order;
    return renderer;
}

platform::BoxCollider2D& Trigger(GameObject& o, Vector2 size) {
    o.SetLayer(WorldLayers::kPickups);
    auto& box = o.AddComponent<platform::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

// The art generator draws a face for every value the courses pay.
std::string CoinPicture(int amount) {
    return "pickups/coin_" + std::to_string(amount) + ".png";
}

void Ground(GameObject& map, const MapSpec& spec, const MapLayout& layout, const MapArt& art) {
    GameObject& ground = Child(map, "Terrain", {0, 0});
    ground.SetTag("Terrain");
    ground.SetLayer(WorldLayers::kTerrain);
    Tavrino::CarSystem2D::TerrainDef surface;
    surface.friction *= spec.terrain.grip;
    Tavrino::CarSystem2D::TerrainRecipe::FromPoints(ground, layout.ground(), surface);
    auto& drawn = ground.AddComponent<platform::TerrainRenderer>();
    drawn.SetPoints(layout.drawnGround());
    // The body reaches `depth` below the course's lowest point, wherever the course goes.
    float lowest = 0.0f;
    for (const Vector2& point : layout.drawnGround()) lowest = std::min(lowest, point.y);
    drawn.bottom = lowest - spec.terrain.depth;
    drawn.groundTop = art.groundTop;
    drawn.groundBottom = art.groundBottom;
    drawn.edgeTop = art.grassTop;
    drawn.edgeBottom = art.grassBottom;
}

constexpr float kCoinLabelSize = 0.6f;
constexpr float kCoinLabelRim = 0.06f;
constexpr int kMeasurePixels = 64;

// A taken coin's label grows with it; at full growth the course's widest label still fits
// between two coins of a row, so labels of coins taken one after another never overlap.
float CoinLabelSize(const CoinLayoutSpec& spec) {
    auto& fonts = platform::Engine::Current().Module<platform::FontLibrary>();
    int widest = 0;
    for (int value : spec.values)
        widest = std::max(widest, fonts.LineWidth(platform::FontStyle::Bold, kMeasurePixels,
                                                  "+" + std::to_string(value)));
    const float widthPerSize = static_cast<float>(widest) / kMeasurePixels + 2.0f * kCoinLabelRim;
    const float fits = 0.9f * spec.spacing / (CoinTakeAnimation::kGrowth * widthPerSize);
    return std::min(kCoinLabelSize, fits);
}

void Coin(GameObject& coins, const MapLayout::Coin& coin, float labelSize) {
    GameObject& o = Child(coins, "Coin", coin.position);
    Sprite(o, CoinPicture(coin.amount), kPickupOrder, 0.7f);
    Trigger(o, {0.7f, 0.7f});
    auto& pickup = o.AddComponent<MapCoin>();
    pickup.amount = coin.amount;
    GameObject& canvas = Child(o, "Canvas", {0, 0.75f});
    auto& label = canvas.AddComponent<platform::WorldText>();
    label.size = labelSize;
    label.outlineWidth = kCoinLabelRim;
    label.color = platform::Color::FromHex(0xffd23c);
    label.sortingOrder = kPickupOrder + 1;
    pickup.label = &label;
    pickup.labelCanvas = &canvas;
    auto& animation = o.AddComponent<CoinTakeAnimation>();
    animation.SetEnabled(false);
    animation.label = &canvas;
    pickup.takeAnimation = &animation;
}

void FuelCan(GameObject& cans, Vector2 position) {
    GameObject& o = Child(cans, "Fuel", position);
    Sprite(o, "pickups/fuel_can.png", kPickupOrder, 0.8f);
    // Reaches well above the can, so a car that takes off just before it still takes it: a
    // can missed in the air is a run lost to the layout, not to the driving.
    Trigger(o, {1.4f, 5.0f}).SetOffset({0.0f, 1.5f});
    o.AddComponent<MapFuel>();
}

void Finish(GameObject& map, const MapLayout& layout) {
    GameObject& finish = Child(map, "Finish", layout.finish());
    finish.SetTag("MapFinish");
    // The gate's picture stands with its bottom edge on the ground.
    GameObject& gate = Child(finish, "Gate", {0.0f, 2.8f});
    Sprite(gate, "pickups/finish_gate.png", kPickupOrder - 1, 5.0f);
    auto& box = Trigger(finish, {1.0f, 30.0f});
    box.SetOffset({0.0f, 10.0f});
}

// Stands where the best run ended; placed by the run's copy of the map, which knows the best.
void RecordFlagPost(GameObject& root, Map& map, const MapLayout& layout) {
    GameObject& post = Child(root, "RecordFlag", {0, 0});
    auto& record = post.AddComponent<RecordFlag>();
    record.map = &map;
    record.groundHeight = [ground = std::make_shared<MapLayout>(layout)](float x) {
        return ground->GroundHeight(x);
    };
    GameObject& flag = Child(post, "Flag", {0, 0});
    // The pole's foot sinks a little into the ground, as the props' do.
    GameObject& picture = Child(flag, "Picture", {0.55f, 0.9f});
    Sprite(picture, "pickups/record_flag.png", kPickupOrder - 1, 1.6f);
    GameObject& distance = Child(flag, "Distance", {0.55f, 2.35f});
    auto& label = distance.AddComponent<platform::WorldText>();
    label.size = 0.55f;
    label.color = platform::Color::FromHex(0xffd23c);
    label.sortingOrder = kPickupOrder;
    record.flag = &flag;
    record.label = &label;
}

// The city's silhouettes, far to near, sliding slower than the course; the sky (the layer that
// does not move) is the map's background, which the run puts behind everything.
void Backdrop(GameObject& map, const MapArt& art) {
    float y = -3.0f;
    for (const MapArtLayer& layer : art.layers) {
        if (layer.parallax <= 0.0f) continue;
        GameObject& o = Child(map, "Backdrop", {0.0f, y});
        auto& parallax = o.AddComponent<platform::ParallaxLayer>();
        parallax.sprite = platform::Sprite::LoadSized(layer.file, 30.0f);
        parallax.factor = layer.parallax;
        parallax.sortingOrder = layer.order - 20;
        y -= 1.2f;  // nearer layers stand lower, so the far one shows above them
    }
}

std::string SkyPicture(const MapArt& art, const MapSpec& spec) {
    for (const MapArtLayer& layer : art.layers)
        if (layer.parallax <= 0.0f) return layer.file;
    return spec.background + "/sky.png";
}

/// The lowest ground over [x0, x1], so a prop's bottom edge never shows above a slope.
float LowestGround(const MapLayout& layout, float x0, float x1) {
    float low = layout.GroundHeight(x0);
    for (float x = x0; x <= x1; x += 0.25f) low = std::min(low, layout.GroundHeight(x));
    return std::min(low, layout.GroundHeight(x1));
}

// A bridge's gap, or a jump's ramp and landing: steep or open ground nothing stands on.
bool NearABridgeOrJump(const MapLayout& layout, float x0, float x1) {
    constexpr float kClear = 2.0f;
    for (const BridgeSpan& bridge : layout.bridges())
        if (x1 > bridge.from - kClear && x0 < bridge.to() + kClear) return true;
    for (const JumpSpan& jump : layout.jumps())
        if (x1 > jump.from - kClear && x0 < jump.to() + kClear) return true;
    return false;
}

// One length of deck from x0 to x1, tilted with the road, with the view into the gap below it.
void DeckPiece(GameObject& bridge, const MapLayout& layout, const MapArtBridge& art, float x0,
               float x1) {
    const float y0 = layout.GroundHeight(x0), y1 = layout.GroundHeight(x1);
    const Vector2 road{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
    const float fit = (x1 - x0) / art.deck.size.x;
    GameObject& deck = Child(bridge, "BridgeDeck",
                             road + Vector2{0.0f, fit * (art.deck.size.y * 0.5f - art.surface)});
    deck.transform().SetLocalRotation(std::atan2(y1 - y0, x1 - x0) * kDegreesPerRadian);
    Sprite(deck, art.deck.file, kDeckOrder, x1 - x0 + kPieceOverlap);
    const float gapHeight = art.gap.size.y * (x1 - x0) / art.gap.size.x;
    GameObject& gap = Child(bridge, "BridgeGap", road - Vector2{0.0f, gapHeight * 0.5f});
    Sprite(gap, art.gap.file, kGapOrder, x1 - x0 + kPieceOverlap);
}

void Pillar(GameObject& bridge, const MapLayout& layout, const MapArtBridge& art, float x) {
    // Its top tucks under the deck; its foot sinks into the gap's bed.
    const Vector2 top{x, layout.GroundHeight(x) - 0.3f};
    GameObject& pillar =
        Child(bridge, "BridgePillar", top - Vector2{0.0f, art.pillar.size.y * 0.5f});
    Sprite(pillar, art.pillar.file, kPillarOrder, art.pillar.size.x);
}

// Each bridge in the city's own style: its deck is drawn over the road the car drives on (the
// ground line itself runs along it), the ground drawn below drops into the gap it spans.
void Bridges(GameObject& map, const MapLayout& layout, const MapArt& art) {
    if (!art.bridge.IsDrawn()) return;
    for (const BridgeSpan& span : layout.bridges()) {
        GameObject& bridge = Child(map, "Bridge", {0, 0});
        const int pieces = std::max(1, static_cast<int>(std::lround(span.length / kDeckPiece)));
        const float piece = span.length / static_cast<float>(pieces);
        for (int i = 0; i < pieces; ++i) {
            const float x0 = span.from + piece * static_cast<float>(i);
            DeckPiece(bridge, layout, art.bridge, x0, x0 + piece);
            if (i > 0) Pillar(bridge, layout, art.bridge, x0);
        }
    }
}

// The city's trees, lamps and flowers along the way: the same for every run of a map, since
// they come from the course's own seed.
void Props(GameObject& map, const MapSpec& spec, const MapLayout& layout, const MapArt& art) {
    if (art.props.empty()) return;
    GameObject& props = Child(map, "Props", {0, 0});
    std::mt19937 dice(spec.terrain.seed * 2654435761u + 17u);
    std::vector<int> weights;
    for (const MapArtProp& prop : art.props) weights.push_back(prop.weight);
    std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
    std::uniform_real_distribution<float> gap(7.0f, 19.0f);
    const float end = layout.finish().x - 4.0f;
    size_t last = art.props.size();
    for (float x = layout.start().x + 6.0f + gap(dice); x < end; x += gap(dice)) {
        // Never the same prop twice running, so the roadside does not settle into a pattern.
        size_t choice = pick(dice);
        if (choice == last && art.props.size() > 1)
            choice = (choice + 1 + dice() % (art.props.size() - 1)) % art.props.size();
        const MapArtProp& prop = art.props[choice];
        const float half = prop.size.x * 0.5f;
        // Nothing stands in a bridge's gap or on a jump.
        if (NearABridgeOrJump(layout, x - half, x + half)) continue;
        last = choice;
        const float foot = LowestGround(layout, x - half, x + half) - 0.3f;
        GameObject& o = Child(props, "Prop", {x, foot + prop.size.y * 0.5f});
        Sprite(o, prop.file, kPropOrder, prop.size.x);
    }
}

// The marks of the course of the day: a chequered flag beside the road at each, with its
// number and prize; passing one pays it the first time that day.
void Marks(GameObject& root, const MapSpec& spec, const MapLayout& layout) {
    if (spec.marks.empty()) return;
    root.AddComponent<CourseMarks>().marks = spec.marks;
    GameObject& marks = Child(root, "Marks", {0, 0});
    for (size_t i = 0; i < spec.marks.size(); ++i) {
        const float x = layout.start().x + spec.marks[i].metres;
        GameObject& mark = Child(marks, "Mark", {x, layout.GroundHeight(x)});
        GameObject& flag = Child(mark, "Flag", {0.3f, 1.0f});
        Sprite(flag, "pickups/finish_flag.png", kPickupOrder - 1, 1.2f);
        GameObject& label = Child(mark, "Label", {0.3f, 2.6f});
        auto& text = label.AddComponent<platform::WorldText>();
        text.text = std::to_string(i + 1) + ". HEDEF  +" + std::to_string(spec.marks[i].prize);
        text.size = 0.5f;
        text.color = platform::Color::FromHex(0xffd23c);
        text.sortingOrder = kPickupOrder;
    }
}

void BuildMap(GameObject& root, const MapSpec& spec, const MapArt& art) {
    MapLayout layout(spec);
    auto& map = root.AddComponent<Map>();
    map.ID = spec.ID;
    map.mapName = spec.mapName;
    map.music = spec.music;
    map.price = spec.price;
    map.sprite = platform::Sprite::Load(spec.sprite);
    map.background = platform::Sprite::LoadSized(SkyPicture(art, spec), 26.0f);
    Backdrop(root, art);
    // The car is dropped a little above the ground so its wheels settle onto it.
    map.startPosition = &Child(root, "Start", layout.start() + Vector2{0.0f, 1.4f});
    Ground(root, spec, layout, art);
    Props(root, spec, layout, art);
    Bridges(root, layout, art);
    Finish(root, layout);
    RecordFlagPost(root, map, layout);
    Marks(root, spec, layout);
    root.AddComponent<TrickCounter>().pay = spec.tricks;
    root.AddComponent<LandingFeel>();
    // The run is recorded for the course's ghost, and the best run so far (or a friend's) shown.
    root.AddComponent<GhostRecorder>();
    Child(root, "Ghost", {0, 0}).AddComponent<GhostCar>();
    GameObject& coins = Child(root, "Coins", {0, 0});
    const float labelSize = CoinLabelSize(spec.coins);
    for (const auto& coin : layout.coins()) Coin(coins, coin, labelSize);
    GameObject& cans = Child(root, "FuelCans", {0, 0});
    for (Vector2 can : layout.fuelCans()) FuelCan(cans, can);
}

}  // namespace

platform::TemplatePtr MapBuilder::Recipe(const MapSpec& spec) {
    // The art manifest is read once per map, not on every run's copy.
    return platform::Template::Make("Map " + spec.mapName,
                                    [spec, art = MapArt::ForBackground(spec.background)](
                                        GameObject& root) { BuildMap(root, spec, art); });
}

Map& MapBuilder::Prototype(const MapSpec& spec, GameObject& templates) {
    GameObject& prototype = templates.scene().Instantiate(Recipe(spec), &templates);
    return *prototype.GetComponent<Map>();
}
