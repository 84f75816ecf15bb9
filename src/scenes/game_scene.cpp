#include "scenes/game_scene.h"

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/coin_manager.h"
#include "gameplay/diamond_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "missions/mission_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/content/content_node.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/video/camera.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/position_constraint.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/texture_cache.h"
#include "scenes/car_builder.h"
#include "scenes/garage_menu.h"
#include "scenes/car_upgrade_screen.h"
#include "scenes/hud_screen.h"
#include "scenes/map_builder.h"
#include "scenes/popup_window.h"
#include "scenes/ui_art.h"
#include "scenes/ui_builder.h"
#include "ui/ui_controller.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// The garage stands far behind every course, so the two never meet.
const Vector2 kGaragePosition{-400.0f, 0.0f};

struct World {
    GameObject* menu = nullptr;
    GameObject* gameplay = nullptr;
    GameObject* carSpot = nullptr;
    platform::ParallaxLayer* sky = nullptr;
    platform::PositionConstraint* camera = nullptr;
};

World BuildWorld(platform::Scene& scene) {
    World world;
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<platform::Camera>().viewHeight = 13.0f;
    world.camera = &camera.AddComponent<platform::PositionConstraint>();
    world.camera->translationOffset = {3.0f, 1.5f, -10.0f};

    world.menu = &scene.CreateObject("MenuWorld");
    world.menu->transform().SetPosition(kGaragePosition);
    GameObject& garage = scene.CreateObject("Garage", world.menu);
    garage.transform().SetLocalPosition({0.0f, -5.0f});
    auto& backdrop = garage.AddComponent<platform::ParallaxLayer>();
    backdrop.sprite = platform::Sprite::LoadSized("backgrounds/garage.png", 30.0f);
    backdrop.factor = 1.0f;
    backdrop.sortingOrder = -40;
    GameObject& floor = scene.CreateObject("Floor", world.menu);
    floor.transform().SetLocalPosition({0.0f, -0.5f});
    floor.AddComponent<platform::BoxCollider2D>().SetSize({40.0f, 1.0f});
    world.carSpot = &scene.CreateObject("MenuCarPosition", world.menu);
    world.carSpot->transform().SetLocalPosition({0.0f, 1.3f});

    world.gameplay = &scene.CreateObject("GameplayWorld");
    GameObject& sky = scene.CreateObject("Sky", world.gameplay);
    sky.transform().SetLocalPosition({0.0f, -9.0f});  // fixed to the camera: its foot below the view
    world.sky = &sky.AddComponent<platform::ParallaxLayer>();
    world.sky->factor = 0.0f;
    world.sky->sortingOrder = -50;
    world.gameplay->SetActive(false);
    return world;
}

platform::Ref<platform::AudioSource> Source(GameObject& parent, const char* name, const char* clip, bool loop) {
    auto& source = GameObject::Create(name, &parent).AddComponent<platform::AudioSource>();
    source.SetClip(platform::AudioClip::Load(platform::Assets::AssetPath(std::string("sounds/") + clip)));
    source.SetLoop(loop);
    source.playOnAwake = false;
    return &source;
}

void BuildSound(GameObject& managers) {
    auto& sound = managers.AddComponent<SoundManager>();
    sound.coin = Source(managers, "CoinSound", "coin.wav", false);
    sound.fuel = Source(managers, "FuelSound", "fuel.wav", false);
    sound.gameMusic = Source(managers, "GameMusic", "music_game.wav", true);
    sound.menuMusic = Source(managers, "MenuMusic", "music_menu.wav", true);
    sound.menuMusic->playOnAwake = true;
}

std::vector<platform::Ref<Map>> BuildMaps(GameObject& managers, GameObject& templates) {
    auto& maps = managers.AddComponent<MapManager>();
    auto root = platform::ContentFile::Load(platform::Assets::ContentPath("maps.json"));
    auto entries = root["maps"];
    entries.ExpectArray();
    for (size_t i = 0; i < entries.size(); ++i)
        maps.maps.push_back(&MapBuilder::Prototype(MapSpec::Read(entries[i]), templates));
    maps.selectedMap = maps.maps.front();
    return maps.maps;
}

void BuildCars(GameObject& managers, GameObject& templates) {
    auto& cars = managers.AddComponent<CarManager>();
    auto specs = CarSpec::LoadAll(platform::Assets::ContentPath("cars.json"), platform::Assets::AssetPath("cars.json"));
    for (const CarSpec& spec : specs) cars.carList.push_back(&CarBuilder::Prototype(spec, templates));
}

std::vector<platform::Ref<Map>> BuildManagers(platform::Scene& scene, const World& world) {
    GameObject& templates = scene.CreateObject("Templates");
    templates.SetActive(false);  // prototypes are read, never driven
    GameObject& managers = scene.CreateObject("Managers");
    auto& game = managers.AddComponent<GamePlayManager>();
    game.menu = world.menu;
    game.gameplay = world.gameplay;
    game.menuCarPosition = world.carSpot;
    game.cameraConstraint = world.camera;
    game.gameBackground = world.sky;
    game.carRaycastMask = platform::Physics2D::LayerBit(WorldLayers::kTerrain);
    BuildSound(managers);
    BuildCars(managers, templates);
    auto maps = BuildMaps(managers, templates);
    auto& missions = managers.AddComponent<MissionManager>();
    missions.LoadContent(platform::ContentFile::Load(platform::Assets::ContentPath("missions.json")), maps);
    return maps;
}

void MapTiles(UiBuilder& ui, GameObject& menu, GarageMenu& garage, const std::vector<platform::Ref<Map>>& maps) {
    GameObject& panel = ui.Node("Maps", menu, {1, 0.5f}, {-80, 60}, {560, 470}, {1, 0.5f});
    ui.Box(panel, "ui/panel.png", UiArt::Panel());
    GameObject& title = ui.Node("Title", panel, {0.5f, 1}, {0, -60}, {480, 70});
    ui.Label(title, "HARİTALAR", 44, true, UiBuilder::kGold);
    int row = 0;
    for (auto& map : maps) {
        GameObject& tile = ui.Node(map->mapName, panel, {0.5f, 1}, {0, -160.0f - 118.0f * row++}, {480, 104});
        ui.Box(tile, "ui/button_blue.png", UiArt::ButtonBlue());
        auto& button = tile.AddComponent<platform::Button>();
        Map* target = map.get();
        button.onClick.AddListener([&garage, target] { garage.Play(*target); });
        GameObject& name = ui.Node("Name", tile, {0, 0.5f}, {36, 4}, {260, 70}, {0, 0.5f});
        ui.Label(name, map->mapName, 40, true, Color::white(), platform::TextAnchor::MiddleLeft);
        GameObject& state = ui.Node("State", tile, {1, 0.5f}, {-36, 4}, {170, 60}, {1, 0.5f});
        auto& label = ui.Label(state, "", 34, true, UiBuilder::kCream, platform::TextAnchor::MiddleRight);
        garage.tiles.push_back({map, &label});
    }
}

GameObject& BuildMenu(UiBuilder& ui, GameObject& canvas, const std::vector<platform::Ref<Map>>& maps) {
    GameObject& menu = ui.Screen("Menu", canvas);
    auto& garage = canvas.AddComponent<GarageMenu>();  // runs while its screen is hidden
    GameObject& title = ui.Node("Title", menu, {0, 1}, {80, -50}, {900, 150}, {0, 1});
    ui.Label(title, "DORVELA", 124, true, Color::white(), platform::TextAnchor::UpperLeft).shadowOffset = {0, -7};
    GameObject& subtitle = ui.Node("Subtitle", menu, {0, 1}, {88, -190}, {900, 60}, {0, 1});
    ui.Label(subtitle, "Yokuş Tırmanışı", 46, true, UiBuilder::kGold, platform::TextAnchor::UpperLeft);
    ui.BalancePill<CoinManager>(menu, "Coins", "ui/coin.png", {1, 1}, {-80, -60});
    ui.BalancePill<DiamondManager>(menu, "Diamonds", "ui/gem.png", {1, 1}, {-440, -60});
    MapTiles(ui, menu, garage, maps);
    ui.BigButton(menu, "Play", "OYNA", "ui/button_green.png", UiArt::ButtonGreen(), {0.5f, 0}, {0, 150}, {520, 180}, 88)
        .onClick.AddListener([&garage] { garage.PlaySelected(); });
    return menu;
}

GameObject& BuildLoading(UiBuilder& ui, GameObject& canvas) {
    GameObject& loading = ui.Screen("Loading", canvas);
    auto& shade = loading.AddComponent<platform::Image>();
    shade.color = Color::FromHex(0x1a2140);
    shade.useGradient = true;
    shade.gradientBottom = Color::FromHex(0x0b0e1c);
    GameObject& title = ui.Node("Title", loading, {0.5f, 0.5f}, {0, 40}, {1200, 130});
    ui.Label(title, "YÜKLENİYOR...", 96, true, Color::white());
    GameObject& sub = ui.Node("Subtitle", loading, {0.5f, 0.5f}, {0, -70}, {1200, 60});
    ui.Label(sub, "Yollar hazırlanıyor", 42, false, UiBuilder::kGold);
    return loading;
}

void BuildScreens(platform::Scene& scene, const std::vector<platform::Ref<Map>>& maps) {
    UiBuilder ui(scene);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto& controller = scene.CreateObject("UIController").AddComponent<UIController>();
    controller.alphaSpeed = 4.0f;
    controller.menu = &BuildMenu(ui, canvas, maps);
    controller.gameplay = &HudScreen::Build(ui, canvas);
    controller.loading = &BuildLoading(ui, canvas);
    controller.carUpgrade = &CarUpgradeScreen::Build(ui, canvas);
    PopupWindow::Build(ui, canvas);  // last, so the window draws over every screen
}

}  // namespace

void GameScene::Build(platform::Scene& scene) {
    UiArt::RegisterAll(scene.engine().Module<platform::TextureCache>());
    World world = BuildWorld(scene);
    auto maps = BuildManagers(scene, world);
    BuildScreens(scene, maps);
}
