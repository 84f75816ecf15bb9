#include "scenes/map_builder.h"

#include <string>

#include "gameplay/coin_take_animation.h"
#include "gameplay/map.h"
#include "gameplay/map_coin.h"
#include "gameplay/map_fuel.h"
#include "gameplay/map_layout.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/text.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/terrain_renderer.h"
#include "vehicle/terrain_recipe.h"

using platform::GameObject;
using platform::Vector2;

namespace {

constexpr int kPickupOrder = 5;

GameObject& Child(GameObject& parent, const std::string& name, Vector2 localPosition) {
    GameObject& o = GameObject::Create(name, &parent);
    o.transform().SetLocalPosition(localPosition);
    return o;
}

platform::SpriteRenderer& Sprite(GameObject& o, const std::string& picture, int order, float widthMetres) {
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

const char* CoinPicture(int amount) {
    if (amount >= 100) return "pickups/coin_100.png";
    if (amount >= 25) return "pickups/coin_25.png";
    return "pickups/coin_5.png";
}

void Ground(GameObject& map, const MapSpec& spec, const MapLayout& layout) {
    GameObject& ground = Child(map, "Terrain", {0, 0});
    ground.SetTag("Terrain");
    ground.SetLayer(WorldLayers::kTerrain);
    Tavrino::CarSystem2D::TerrainRecipe::FromPoints(ground, layout.ground());
    auto& drawn = ground.AddComponent<platform::TerrainRenderer>();
    drawn.SetPoints(layout.ground());
    drawn.bottom = -spec.terrain.depth;
}

void Coin(GameObject& coins, const MapLayout::Coin& coin) {
    GameObject& o = Child(coins, "Coin", coin.position);
    Sprite(o, CoinPicture(coin.amount), kPickupOrder, 0.7f);
    Trigger(o, {0.7f, 0.7f});
    auto& pickup = o.AddComponent<MapCoin>();
    pickup.amount = coin.amount;
    GameObject& canvas = Child(o, "Canvas", {0, 0.6f});
    pickup.label = &canvas.AddComponent<platform::Text>();
    pickup.labelCanvas = &canvas;
    auto& animation = o.AddComponent<CoinTakeAnimation>();
    animation.SetEnabled(false);
    pickup.takeAnimation = &animation;
}

void FuelCan(GameObject& cans, Vector2 position) {
    GameObject& o = Child(cans, "Fuel", position);
    Sprite(o, "pickups/fuel_can.png", kPickupOrder, 0.8f);
    Trigger(o, {0.8f, 1.0f});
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

// The city's silhouettes, far and near, sliding slower than the course.
void Backdrop(GameObject& map, const MapSpec& spec) {
    struct Layer {
        const char* file;
        float factor, y, width;
        int order;
    };
    for (Layer layer : {Layer{"/far.png", 0.1f, -5.5f, 30.0f, -40}, Layer{"/near.png", 0.25f, -6.5f, 30.0f, -30}}) {
        GameObject& o = Child(map, "Backdrop", {0.0f, layer.y});
        auto& parallax = o.AddComponent<platform::ParallaxLayer>();
        parallax.sprite = platform::Sprite::LoadSized(spec.background + layer.file, layer.width);
        parallax.factor = layer.factor;
        parallax.sortingOrder = layer.order;
    }
}

void BuildMap(GameObject& root, const MapSpec& spec) {
    MapLayout layout(spec);
    auto& map = root.AddComponent<Map>();
    map.ID = spec.ID;
    map.mapName = spec.mapName;
    map.price = spec.price;
    map.sprite = platform::Sprite::Load(spec.sprite);
    map.background = platform::Sprite::LoadSized(spec.background + "/sky.png", 26.0f);
    Backdrop(root, spec);
    // The car is dropped a little above the ground so its wheels settle onto it.
    map.startPosition = &Child(root, "Start", layout.start() + Vector2{0.0f, 1.4f});
    Ground(root, spec, layout);
    Finish(root, layout);
    GameObject& coins = Child(root, "Coins", {0, 0});
    for (const auto& coin : layout.coins()) Coin(coins, coin);
    GameObject& cans = Child(root, "FuelCans", {0, 0});
    for (Vector2 can : layout.fuelCans()) FuelCan(cans, can);
}

}  // namespace

platform::TemplatePtr MapBuilder::Recipe(const MapSpec& spec) {
    return platform::Template::Make("Map " + spec.mapName, [spec](GameObject& root) { BuildMap(root, spec); });
}

Map& MapBuilder::Prototype(const MapSpec& spec, GameObject& templates) {
    GameObject& prototype = templates.scene().Instantiate(Recipe(spec), &templates);
    return *prototype.GetComponent<Map>();
}
