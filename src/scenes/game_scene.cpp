#include "scenes/game_scene.h"

#include <string>
#include <vector>

#include "ads/ads_content.h"
#include "ads/reklam_script.h"
#include "audio/sound_manager.h"
#include "economy/coin_manager.h"
#include "economy/diamond_manager.h"
#include "gameplay/calendar_day.h"
#include "gameplay/car_manager.h"
#include "gameplay/daily_spec.h"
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
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/video/camera.h"
#include "platform/video/camera_shake.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/position_constraint.h"
#include "platform/video/renderer.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_renderer.h"
#include "scenes/car_builder.h"
#include "scenes/daily_course_keeper.h"
#include "scenes/map_builder.h"
#include "screens/kit/popup_window.h"
#include "screens/kit/ui_builder.h"
#include "screens/screen_table.h"
#include "ui/purchase_burst.h"
#include "ui/ui_controller.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// The garage stands far behind every course, so the two never meet.
const Vector2 kGaragePosition{-400.0f, 0.0f};
constexpr float kViewHeight = 13.0f;  // metres the camera sees from bottom to top
constexpr float kLookAhead = 3.0f;    // metres the camera looks ahead of what it follows
// A run's camera looks this far below the car, so the car and the road ahead ride above the
// gauges and pedals along the bottom of the screen.
constexpr float kLookDown = -0.3f;
// The garage's camera marks stand this high, which frames the garage as it was drawn for.
constexpr float kGarageViewY = 2.8f - kLookDown;
constexpr float kMenuViewX = -0.5f;  // the menu camera's target: the car shows 2.5 m left of centre
// The modification area's car stands where the menu's does, on the turntable, seen from the same
// place: the car it takes over from steps out of the world at once (and goes a second later), so
// the two never meet.
constexpr float kModifySpotX = 0.0f;

struct World {
    GameObject* menu = nullptr;
    GameObject* gameplay = nullptr;
    GameObject* carSpot = nullptr;
    GameObject* modifySpot = nullptr;
    platform::ParallaxLayer* sky = nullptr;
    platform::PositionConstraint* camera = nullptr;
    GarageCamera garageCamera;
};

platform::Rigidbody2D& CameraMark(platform::Scene& scene, GameObject& parent, const char* name,
                                  Vector2 at) {
    GameObject& mark = scene.CreateObject(name, &parent);
    mark.transform().SetLocalPosition(at);
    auto& body = mark.AddComponent<platform::Rigidbody2D>();
    body.SetBodyType(platform::RigidbodyType2D::Static);
    return body;
}

// In the garage the camera follows a weightless rig that a joint pulls between the menu view
// and the modification view; a run points the camera at the car instead.
GarageCamera BuildCameraRig(platform::Scene& scene, GameObject& garage,
                            platform::PositionConstraint& camera) {
    GarageCamera rig;
    // The camera looks kLookAhead right of its target (a run sees the road ahead); the menu view
    // aims a little left of the car so it stands near the middle, yet clear of the upgrade panel.
    rig.menuView = &CameraMark(scene, garage, "MenuCameraPosition", {kMenuViewX, kGarageViewY});
    rig.modifyView = &CameraMark(scene, garage, "ModifyCameraPosition",
                                 {kMenuViewX + kModifySpotX, kGarageViewY});
    GameObject& body = scene.CreateObject("CameraRig", &garage);
    body.transform().SetLocalPosition({kMenuViewX, kGarageViewY});
    auto& rb = body.AddComponent<platform::Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    rb.SetFreezeRotation(true);
    rig.joint = &body.AddComponent<platform::RelativeJoint2D>();
    rig.joint->SetMaxForce(100.0f);  // the views lie 5.5 m apart: there in about a second
    rig.joint->SetConnectedBody(rig.menuView);
    camera.SetSources({{platform::Ref<GameObject>(&body), 1.0f}});
    rig.body = &body;
    return rig;
}

World BuildWorld(platform::Scene& scene) {
    World world;
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.transform().SetPosition(kGaragePosition + Vector2{3.0f, 2.8f});
    camera.AddComponent<platform::Camera>().viewHeight = kViewHeight;
    camera.AddComponent<platform::CameraShake>();
    world.camera = &camera.AddComponent<platform::PositionConstraint>();
    world.camera->translationOffset = {kLookAhead, kLookDown, -10.0f};

    world.menu = &scene.CreateObject("MenuWorld");
    world.menu->transform().SetPosition(kGaragePosition);
    // The garage picture (64 px a metre) is centred on the car, and wide enough that a 32:9
    // window still sees the room and not its repeat.
    constexpr float kGarageWidth = 54.0f;
    GameObject& garage = scene.CreateObject("Garage", world.menu);
    garage.transform().SetLocalPosition({-kGarageWidth / 2, -5.0f});
    auto& backdrop = garage.AddComponent<platform::ParallaxLayer>();
    backdrop.sprite = platform::Sprite::LoadSized("backgrounds/garage.png", kGarageWidth);
    // The largest picture of the first frame: decoded beside the rest of the scene's building.
    if (backdrop.sprite && backdrop.sprite->texture())
        scene.engine().Module<platform::Renderer>().DecodeAhead(*backdrop.sprite->texture());
    backdrop.factor = 1.0f;
    backdrop.sortingOrder = -40;
    GameObject& floor = scene.CreateObject("Floor", world.menu);
    floor.transform().SetLocalPosition({0.0f, -0.5f});
    floor.AddComponent<platform::BoxCollider2D>().SetSize({40.0f, 1.0f});
    world.carSpot = &scene.CreateObject("MenuCarPosition", world.menu);
    world.carSpot->transform().SetLocalPosition({0.0f, 1.3f});
    world.modifySpot = &scene.CreateObject("ModifyCarPosition", world.menu);
    world.modifySpot->transform().SetLocalPosition({kModifySpotX, 1.3f});
    world.garageCamera = BuildCameraRig(scene, *world.menu, *world.camera);

    world.gameplay = &scene.CreateObject("GameplayWorld");
    GameObject& sky = scene.CreateObject("Sky", world.gameplay);
    sky.transform().SetLocalPosition(
        {0.0f, -9.0f});  // fixed to the camera: its foot below the view
    world.sky = &sky.AddComponent<platform::ParallaxLayer>();
    world.sky->factor = 0.0f;
    world.sky->sortingOrder = -50;
    world.gameplay->SetActive(false);
    return world;
}

platform::Ref<platform::AudioSource> Source(GameObject& parent, const char* name, const char* clip,
                                            bool loop) {
    auto& source = GameObject::Create(name, &parent).AddComponent<platform::AudioSource>();
    source.SetClip(
        platform::AudioClip::Load(platform::Assets::AssetPath(std::string("sounds/") + clip)));
    source.SetLoop(loop);
    source.playOnAwake = false;
    return &source;
}

void BuildSound(GameObject& managers) {
    auto& sound = managers.AddComponent<SoundManager>();
    sound.coin = Source(managers, "CoinSound", "coin.ogg", false);
    sound.fuel = Source(managers, "FuelSound", "fuel.ogg", false);
    sound.lowFuel = Source(managers, "LowFuelSound", "low_fuel.ogg", false);
    sound.trick = Source(managers, "TrickSound", "trick.ogg", false);
    sound.hardLanding = Source(managers, "HardLandingSound", "hard_landing.ogg", false);
    sound.purchase = Source(managers, "PurchaseSound", "purchase.ogg", false);
    sound.gameMusic = Source(managers, "GameMusic", "music_game.ogg", true);
    sound.menuMusic = Source(managers, "MenuMusic", "music_menu.ogg", true);
    sound.menuMusic->playOnAwake = true;
}

std::vector<platform::Ref<Map>> BuildMaps(GameObject& managers, GameObject& templates) {
    auto& maps = managers.AddComponent<MapManager>();
    std::vector<MapSpec> cities = MapSpec::LoadAll();
    for (const MapSpec& spec : cities) maps.maps.push_back(&MapBuilder::Prototype(spec, templates));
    maps.selectedMap = maps.maps.front();
    // The course of the day is made of the cities' courses, again at every local midnight.
    auto& daily = managers.AddComponent<DailyCourseKeeper>();
    daily.maps = &maps;
    daily.cities = std::move(cities);
    daily.course = DailySpec::Load().course;
    daily.templates = &templates;
    daily.Build(CalendarDay::Today());
    return maps.maps;
}

void BuildCars(GameObject& managers, GameObject& templates) {
    auto& cars = managers.AddComponent<CarManager>();
    auto specs = CarSpec::LoadAll(platform::Assets::ContentPath("cars.json"),
                                  platform::Assets::AssetPath("cars.json"));
    for (const CarSpec& spec : specs)
        cars.carList.push_back(&CarBuilder::Prototype(spec, templates));
}

// The ad facade lives on an object of its own: it survives scene loads and would take every
// manager beside it along.
void BuildAds(platform::Scene& scene) {
    auto& ads = scene.CreateObject("Ads").AddComponent<ReklamScript>();
    try {
        auto content = Quillon::AdMobIntegration::AdsContent::LoadDefault();
        ads.banner = content.banner;
        ads.interstitial = content.interstitial;
        ads.rewarded = content.rewarded;
    } catch (const std::exception& e) {
        // A broken ads file costs the ads, not the game.
        platform::Log::Error(std::string("ads: ") + e.what());
    }
    // The consent gate starts the ads once the player has agreed (ReklamScript::Init).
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
    game.garageCameraTarget = world.garageCamera.body;
    game.gameBackground = world.sky;
    game.carRaycastMask = platform::Physics2D::LayerBit(WorldLayers::kTerrain);
    BuildSound(managers);
    BuildAds(scene);
    BuildCars(managers, templates);
    auto maps = BuildMaps(managers, templates);
    auto& missions = managers.AddComponent<MissionManager>();
    missions.LoadContent(
        platform::ContentFile::Load(platform::Assets::ContentPath("missions.json")), maps);
    return maps;
}

// Coins that burst out of the middle of the screen when something is bought.
void BuildPurchaseBurst(UiBuilder& ui, GameObject& canvas) {
    GameObject& centre = ui.Node("PurchaseBurst", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& burst = centre.AddComponent<PurchaseBurst>();
    for (int i = 0; i < 14; ++i) {
        GameObject& spark = ui.Node("Spark", centre, {0.5f, 0.5f}, {0, 0}, {84, 84});
        auto& coin = ui.Picture(spark, UiBuilder::kCoinIcon);
        coin.raycastTarget = false;
        burst.sparks.push_back(&coin);
    }
}

void BuildScreens(platform::Scene& scene, const World& world) {
    UiBuilder ui(scene);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto& controller = scene.CreateObject("UIController").AddComponent<UIController>();
    // Screens fade out and in one after the other: quick, so a change of screen in the garage
    // shows the bare room for a moment, not half a second.
    controller.alphaSpeed = 8.0f;
    // The menu camera looks kLookAhead + kMenuViewX right of the car; the canvas is 1080 units
    // tall over the camera's view height.
    const float carLeftOfMiddle = (kLookAhead + kMenuViewX) * 1080.0f / kViewHeight;
    ScreenTable::BuildAll({ui,
                           canvas,
                           controller,
                           {world.carSpot, world.modifySpot, carLeftOfMiddle},
                           world.garageCamera,
                           *world.camera});
    BuildPurchaseBurst(ui, canvas);
    PopupWindow::Build(ui, canvas);  // last, so the window draws over every screen
}

}  // namespace

void GameScene::Build(platform::Scene& scene) {
    World world = BuildWorld(scene);
    BuildManagers(scene, world);
    BuildScreens(scene, world);
}
