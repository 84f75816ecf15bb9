#include "scenes/car_builder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "customisation/bumper_group.h"
#include "customisation/glass_film_group.h"
#include "customisation/horn_group.h"
#include "customisation/modify_manager.h"
#include "customisation/neon_group.h"
#include "customisation/paint_group.h"
#include "customisation/rim_group.h"
#include "customisation/spoiler_group.h"
#include "customisation/suspension_group.h"
#include "customisation/tire_group.h"
#include "gameplay/car.h"
#include "gameplay/car_sheet.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/content/content_node.h"
#include "platform/core/scene.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_group.h"
#include "platform/video/sprite_renderer.h"
#include "scenes/map_builder.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/suspension.h"
#include "vehicle/wheel2d.h"

using platform::ContentNode;
using platform::GameObject;
using platform::Vector2;
using namespace Tavrino::CarSystem2D;

namespace {

constexpr int kCarOrder = 10;

CarPart ReadPart(const ContentNode& node) {
    CarPart part;
    part.file = node["file"].String();
    part.offset = node.Has("offset") ? node["offset"].Vec2() : Vector2{};
    part.size = node["size"].Vec2();
    part.order = node.Int("order", 0);
    std::string tint = node.Has("tint") ? node["tint"].String(true) : std::string();
    part.paint = tint == "paint";
    part.glass = tint == "glass";
    return part;
}

SuspensionSpec ReadSuspension(const ContentNode& node) {
    SuspensionSpec s;
    s.ID = node["ID"].String();
    s.height = node["height"].Float(0.1f, 3.0f);
    s.minHeight = node["minHeight"].Float(0.1f, s.height);
    s.maxHeight = node["maxHeight"].Float(s.height, 3.0f);
    s.damping = node["damping"].Float(0.5f, 30.0f);
    s.minDamping = node["minDamping"].Float(0.5f, s.damping);
    s.maxDamping = node["maxDamping"].Float(s.damping, 30.0f);
    return s;
}

const ContentNode* FindArt(const std::vector<ContentNode>& arts, const std::string& id) {
    for (const ContentNode& art : arts)
        if (art["id"].String() == id) return &art;
    return nullptr;
}

void ReadArt(CarSpec& car, const ContentNode& art, const std::string& drive) {
    for (const char* layer : {"chassis", "body", "glass", "details", "lights"})
        if (auto part = art["layers"].Optional(layer)) car.parts.push_back(ReadPart(*part));
    auto list = [&](const ContentNode& parts, std::vector<CarPart>& into) {
        parts.ExpectArray();
        for (size_t i = 0; i < parts.size(); ++i)
            into.push_back(parts[i].Has("file") ? ReadPart(parts[i]) : CarPart{});
    };
    list(art["frontBumpers"], car.frontBumpers);
    list(art["rearBumpers"], car.rearBumpers);
    list(art["spoilers"], car.spoilers);
    auto wheels = art["wheels"];
    car.wheelRadius = wheels["radius"].Float(0.05f, 2.0f);
    list(wheels["tyres"], car.tyres);
    for (size_t i = 0; i < wheels["tyres"].size(); ++i)
        car.rimSizes.push_back(wheels["tyres"][i]["rimSize"].Float(0.1f, 3.0f));
    list(wheels["rims"], car.rims);
    car.caliper = ReadPart(wheels["caliper"]);
    auto positions = wheels["positions"];
    for (size_t i = 0; i < positions.size(); ++i) {
        WheelDef wheel;
        std::string name = positions[i]["name"].String();
        wheel.name = name == "rear" ? "WheelRear" : "WheelFront";
        wheel.position = positions[i]["position"].Vec2();
        wheel.radius = car.wheelRadius;
        wheel.useMotor = drive == "all" || drive == name;
        car.physics.wheels.push_back(wheel);
    }
}

CarSpec ReadCar(const ContentNode& node, const std::vector<ContentNode>& arts) {
    CarSpec car;
    car.ID = node["ID"].String();
    if (car.ID.size() != 10) node["ID"].Fail("an ID has exactly ten characters");
    car.model = node["model"].String();
    car.price = node["price"].Int(0);
    car.paint = node["paint"].Colour();
    auto& p = car.physics;
    p.name = car.model;
    p.bodyMass = node["bodyMass"].Float(0.05f, 100.0f);
    p.bodyFriction = node.Float("bodyFriction", p.bodyFriction, 0.0f, 5.0f);
    p.layer = WorldLayers::kCar;
    p.torque = node["torque"].Float(0.0f, 100000.0f);
    p.maxTorque = node["maxTorque"].Float(1.0f, 100000.0f);
    p.rotationTorque = node["rotationTorque"].Float(0.0f, 1000.0f);
    p.fuel.tankCapacity = node["fuel"]["tankCapacity"].Float(1.0f, 10000.0f);
    p.fuel.amount = p.fuel.tankCapacity;
    p.fuel.consumptionAmount = node["fuel"]["consumptionAmount"].Float(0.0f, 1000.0f);
    auto shapes = node["shapes"];
    shapes.ExpectArray();
    for (size_t i = 0; i < shapes.size(); ++i) {
        std::vector<Vector2> points;
        shapes[i].ExpectArray();
        if (shapes[i].size() < 3 || shapes[i].size() > 8)
            shapes[i].Fail("a body shape has 3 to 8 corners");
        for (size_t k = 0; k < shapes[i].size(); ++k) points.push_back(shapes[i][k].Vec2());
        car.shapes.push_back(points);
    }
    if (auto sound = node.Optional("engineSound")) {
        car.minPitch = sound->Float("minPitch", car.minPitch, 0.05f, 3.0f);
        car.maxPitch = sound->Float("maxPitch", car.maxPitch, car.minPitch, 3.0f);
    }
    car.front = ReadSuspension(node["suspension"]["front"]);
    car.rear = ReadSuspension(node["suspension"]["rear"]);
    std::string artId = node["art"].String();
    const ContentNode* art = FindArt(arts, artId);
    if (!art) node["art"].Fail("names no car of the art manifest");
    auto wheels = node["wheels"];
    std::string drive = wheels["drive"].String();
    if (drive != "rear" && drive != "front" && drive != "all")
        wheels["drive"].Fail("expected rear, front or all");
    ReadArt(car, *art, drive);
    for (WheelDef& w : p.wheels) {
        const SuspensionSpec& s = w.name == "WheelRear" ? car.rear : car.front;
        w.mass = wheels["mass"].Float(0.01f, 100.0f);
        w.friction = wheels["friction"].Float(0.0f, 10.0f);
        w.angularDrag = wheels.Float("angularDrag", w.angularDrag, 0.0f, 10.0f);
        w.height = s.height;
        w.frequency = s.damping;
    }
    return car;
}

// The art frame sits at axle height; the body's origin is the ride height above the axles.
float ArtLift(const CarSpec& spec) {
    return -(spec.front.height + spec.rear.height) * 0.5f;
}

platform::SpriteRenderer& Picture(GameObject& parent, const CarPart& part, Vector2 at,
                                  int orderBase) {
    GameObject& o = GameObject::Create("Art", &parent);
    o.transform().SetLocalPosition(at);
    auto& renderer = o.AddComponent<platform::SpriteRenderer>();
    if (!part.file.empty()) renderer.sprite = platform::Sprite::LoadSized(part.file, part.size.x);
    renderer.sortingOrder = orderBase + part.order;
    return renderer;
}

std::shared_ptr<const platform::AudioClip> Clip(const std::string& name) {
    // Clips are plain memory, shared by every car built in this process.
    static std::map<std::string, std::shared_ptr<const platform::AudioClip>> cache;
    auto& clip = cache[name];
    if (!clip) clip = platform::AudioClip::Load(platform::Assets::AssetPath("sounds/" + name));
    return clip;
}

platform::AudioSource& Sound(GameObject& car, const char* name, const std::string& clip,
                             bool loop) {
    auto& source = GameObject::Create(name, &car).AddComponent<platform::AudioSource>();
    source.SetClip(Clip(clip));
    source.SetLoop(loop);
    source.playOnAwake = false;
    return source;
}

/// What the modification groups act on, gathered while the car is put together.
struct CarLook {
    std::vector<platform::Ref<platform::SpriteRenderer>> paint, rims, tyres, calipers;
    std::vector<platform::Ref<GameObject>> rimObjects, frontBumpers, rearBumpers;
    std::vector<platform::Ref<Spoiler>> spoilers;
    platform::Ref<platform::SpriteRenderer> glass;
    platform::Ref<platform::SpriteRenderer> neon;
    std::vector<platform::Ref<Tavrino::CarSystem2D::Wheel2D>> wheels;
    std::vector<platform::Ref<Tavrino::CarSystem2D::Suspension>> suspensions;  // front, rear
    platform::Ref<GameObject> horn;
};

void Wheels(GameObject& root, const CarSpec& spec, CarLook& look) {
    for (auto* wheel : root.GetComponentsInChildren<Tavrino::CarSystem2D::Wheel2D>(true)) {
        GameObject& w = wheel->gameObject();
        look.wheels.push_back(wheel);
        look.tyres.push_back(&Picture(w, spec.tyres.front(), {}, kCarOrder + 10));
        auto& rim = Picture(w, spec.rims.front(), {}, kCarOrder + 10);
        look.rims.push_back(&rim);
        look.rimObjects.push_back(&rim.gameObject());
        auto& suspension = root.AddComponent<Tavrino::CarSystem2D::Suspension>();
        const bool rear = w.name() == "WheelRear";
        const SuspensionSpec& s = rear ? spec.rear : spec.front;
        suspension.ID = s.ID;
        suspension.height = s.height;
        suspension.minHeight = s.minHeight;
        suspension.maxHeight = s.maxHeight;
        suspension.damping = s.damping;
        suspension.minDamping = s.minDamping;
        suspension.maxDamping = s.maxDamping;
        suspension.wheel = wheel;
        if (rear)
            look.suspensions.push_back(&suspension);
        else
            look.suspensions.insert(look.suspensions.begin(), &suspension);
    }
}

/// Every bumper of one end, each on its own object; the bumper group shows one of them.
void Bumpers(GameObject& art, const std::vector<CarPart>& parts, float lift, CarLook& look,
             std::vector<platform::Ref<GameObject>>& into) {
    for (const CarPart& part : parts) {
        auto& renderer = Picture(art, part, part.offset + Vector2{0, lift}, kCarOrder);
        if (part.paint) look.paint.push_back(&renderer);
        into.push_back(&renderer.gameObject());
    }
}

void Spoilers(GameObject& art, const CarSpec& spec, float lift, CarLook& look) {
    for (const CarPart& part : spec.spoilers) {
        auto& renderer = Picture(art, part, part.offset + Vector2{0, lift}, kCarOrder);
        auto& spoiler = renderer.gameObject().AddComponent<Spoiler>();
        spoiler.sprite = renderer.sprite;
        if (part.paint) look.paint.push_back(&renderer);
        look.spoilers.push_back(&spoiler);
    }
}

/// The underglow: a pool of light on the ground between the wheels, behind every part of the
/// car, hidden until the neon group lights it.
platform::SpriteRenderer& Underglow(GameObject& art, const CarSpec& spec,
                                    const Tavrino::CarSystem2D::CarDef& physics) {
    float rear = 0.0f, front = 0.0f, axle = 0.0f;
    for (const WheelDef& w : physics.wheels) {
        rear = std::min(rear, w.position.x);
        front = std::max(front, w.position.x);
        axle = -w.height;  // where the calipers hang: the axle at rest
    }
    CarPart glow;
    glow.file = "cars/neon_glow.png";
    glow.size = {(front - rear) + 5.0f * spec.wheelRadius, 0.0f};
    glow.order = -1;
    auto& renderer =
        Picture(art, glow, {0.5f * (front + rear), axle - 0.9f * spec.wheelRadius}, kCarOrder);
    renderer.gameObject().SetName("Underglow");
    renderer.gameObject().SetActive(false);
    return renderer;
}

void Look(GameObject& root, const CarSpec& spec, const Tavrino::CarSystem2D::CarDef& physics,
          float lift, CarLook& look) {
    GameObject& art = GameObject::Create("Look", &root);
    for (const CarPart& part : spec.parts) {
        auto& renderer = Picture(art, part, part.offset + Vector2{0, lift}, kCarOrder);
        if (part.paint) look.paint.push_back(&renderer);
        if (part.glass) look.glass = &renderer;
    }
    Bumpers(art, spec.frontBumpers, lift, look, look.frontBumpers);
    Bumpers(art, spec.rearBumpers, lift, look, look.rearBumpers);
    Spoilers(art, spec, lift, look);
    look.neon = &Underglow(art, spec, physics);
    // The body's parts move as one: drawn as one picture, laid again when the look changes.
    art.AddComponent<platform::SpriteGroup>();
    // Calipers stay put while the wheel turns, so they hang on the body at the axle; they show
    // over the tyres, so they are not part of the body's picture.
    GameObject& calipers = GameObject::Create("Calipers", &root);
    for (const WheelDef& w : physics.wheels)
        look.calipers.push_back(
            &Picture(calipers, spec.caliper, {w.position.x, -w.height}, kCarOrder + 10));
}

template <class Group>
Group& AddGroup(GameObject& on, const GroupKeys& keys) {
    auto& group = on.AddComponent<Group>();
    group.ID = keys.ID;
    group._default = keys._default;
    return group;
}

PaintGroup& Paint(GameObject& root, const PaletteSpec& spec,
                  std::vector<platform::Ref<platform::SpriteRenderer>> on) {
    auto& group = AddGroup<PaintGroup>(root, spec);
    group.pricePerColor = spec.pricePerColor;
    group.elements = spec.colors;
    group.colorableObjects = std::move(on);
    return group;
}

template <class Record>
std::shared_ptr<Record> Priced(const std::vector<int>& prices, size_t i) {
    auto record = std::make_shared<Record>();
    record->price = prices.at(i);
    return record;
}

void Cosmetics(GameObject& root, const CarSpec& spec, CarLook& look, ModifyManager& m) {
    const ModificationSpec& mods = spec.modifications;
    m.bodyPaintGroup = &Paint(root, mods.bodyPaint, look.paint);
    m.rimPaintGroup = &Paint(root, mods.rimPaint, look.rims);
    m.caliperPaintGroup = &Paint(root, mods.caliperPaint, look.calipers);
    auto& rims = AddGroup<RimGroup>(root, mods.rims);
    for (size_t i = 0; i < spec.rims.size(); ++i) {
        auto rim = Priced<Rim>(mods.rims.prices, i);
        rim->sprite = platform::Sprite::LoadSized(spec.rims[i].file, spec.rims[i].size.x);
        rims.elements.push_back(rim);
    }
    rims.rimRenderers = look.rims;
    m.rimGroup = &rims;
    auto& tyres = AddGroup<TireGroup>(root, mods.tyres);
    for (size_t i = 0; i < spec.tyres.size(); ++i) {
        auto tyre = Priced<Tire>(mods.tyres.prices, i);
        tyre->sprite = platform::Sprite::LoadSized(spec.tyres[i].file, spec.tyres[i].size.x);
        tyre->rimSize = spec.rimSizes[i];
        tyres.elements.push_back(tyre);
    }
    tyres.tireRenderers = look.tyres;
    tyres.rims = look.rimObjects;
    m.tireGroup = &tyres;
    auto bumpers = [&](const PricedSpec& keys,
                       const std::vector<platform::Ref<GameObject>>& objects) {
        auto& group = AddGroup<BumperGroup>(root, keys);
        for (size_t i = 0; i < objects.size(); ++i) {
            auto bumper = Priced<Bumper>(keys.prices, i);
            bumper->gameObject = objects[i];
            bumper->sprite = objects[i]->GetComponent<platform::SpriteRenderer>()->sprite;
            group.elements.push_back(bumper);
        }
        return &group;
    };
    m.frontBumperGroup = bumpers(mods.frontBumpers, look.frontBumpers);
    m.rearBumperGroup = bumpers(mods.rearBumpers, look.rearBumpers);
    auto& spoilers = AddGroup<SpoilerGroup>(root, mods.spoilers);
    for (size_t i = 0; i < look.spoilers.size(); ++i)
        look.spoilers[i]->price = mods.spoilers.prices.at(i);
    spoilers.elements = look.spoilers;
    m.spoilerGroup = &spoilers;
    auto& glass = AddGroup<GlassFilmGroup>(root, mods.glassFilm);
    glass.elements = mods.glassFilm.colors;
    glass.alphaLevels = mods.glassFilm.alphaLevels;
    glass.levelPrices = mods.glassFilm.levelPrices;
    glass.glassRenderer = look.glass;
    m.glassFilmGroup = &glass;
    auto& neon = AddGroup<NeonGroup>(root, mods.neon);
    for (const NeonSpec::Light& light : mods.neon.lights)
        neon.elements.push_back(std::make_shared<Neon>(Neon{light.price, light.color}));
    neon.glowRenderer = look.neon;
    m.neonGroup = &neon;
    auto& horn = AddGroup<HornGroup>(*look.horn, mods.horns);
    for (size_t i = 0; i < mods.horns.sounds.size(); ++i) {
        auto record = Priced<Horn>(mods.horns.prices, i);
        record->clip = Clip(mods.horns.sounds[i]);
        horn.elements.push_back(record);
    }
    m.hornGroup = &horn;
}

void Performance(GameObject& root, const ModificationSpec& mods, CarLook& look, ModifyManager& m) {
    auto* controller = root.GetComponent<Tavrino::CarSystem2D::CarController2D>();
    auto& engine = AddGroup<EngineGroup>(root, mods.engine);
    for (const Engine& level : mods.engine.levels)
        engine.elements.push_back(std::make_shared<Engine>(level));
    engine.controller = controller;
    m.engineGroup = &engine;
    auto& handling = AddGroup<HandlingGroup>(root, mods.handling);
    for (const Handling& level : mods.handling.levels)
        handling.elements.push_back(std::make_shared<Handling>(level));
    handling.wheels = look.wheels;
    m.handlingGroup = &handling;
    auto& air = AddGroup<AirControlGroup>(root, mods.airControl);
    for (const AirControl& level : mods.airControl.levels)
        air.elements.push_back(std::make_shared<AirControl>(level));
    air.controller = controller;
    m.airControlGroup = &air;
    auto& suspension = AddGroup<SuspensionGroup>(root, mods.suspension);
    suspension.settingPrice = mods.suspension.settingPrice;
    suspension.elements = look.suspensions;
    m.suspensionGroup = &suspension;
    m.frontSuspension = look.suspensions.front();
    m.rearSuspension = look.suspensions.back();
}

void AddModifications(GameObject& root, const CarSpec& spec, CarLook& look) {
    auto& manager = root.AddComponent<ModifyManager>();
    Cosmetics(root, spec, look, manager);
    Performance(root, spec.modifications, look, manager);
}

void BuildCar(GameObject& root, const CarSpec& spec) {
    auto& car = root.AddComponent<Car>();
    car.ID = spec.ID;
    car.model = spec.model;
    car.price = spec.price;
    root.AddComponent<CarSheet>().figures = CarSheet::FiguresOf(spec.physics);
    const float lift = ArtLift(spec);
    Tavrino::CarSystem2D::CarDef physics = spec.physics;
    for (WheelDef& w : physics.wheels) w.position.y += lift;
    // The wheels collide with their own body (bump stops), so the body's outline keeps clear of
    // the tyres at rest: nothing of it reaches below the wheel tops.
    const float floor = spec.wheelRadius + 0.08f;
    for (const auto& shape : spec.shapes) {
        std::vector<Vector2> lifted;
        for (Vector2 p : shape) lifted.push_back({p.x, std::max(p.y, floor) + lift});
        physics.bodyShapes.push_back(lifted);
    }
    Tavrino::CarSystem2D::CarRecipe::Build(root, physics);
    auto& drive = *root.GetComponent<Tavrino::CarSystem2D::CarController2D>();
    drive.engineSound.clip = Clip("engine_loop.wav");
    drive.engineSound.minPitch = spec.minPitch;
    drive.engineSound.maxPitch = spec.maxPitch;
    drive.engineSound.backfire = &Sound(root, "Backfire", "backfire.wav", false);
    CarLook look;
    look.horn = &Sound(root, "Horn", spec.modifications.horns.sounds.front(), true).gameObject();
    Look(root, spec, physics, lift, look);
    Wheels(root, spec, look);
    // Last, so every group wakes after the parts it dresses.
    AddModifications(root, spec, look);
}

void ExpectCount(const ContentNode& node, size_t have, size_t want) {
    if (have != want)
        node.Fail("expected " + std::to_string(want) +
                  " entries, one per picture of the art manifest");
}

/// Joins the car's entry of modifications.json; every group ID is unique across all cars.
void ReadModifications(CarSpec& car, const ContentNode& mods, std::set<std::string>& ids) {
    for (size_t i = 0; i < mods.size(); ++i) {
        if (mods[i]["car"].String() != car.ID) continue;
        car.modifications = ModificationSpec::Read(mods[i]);
        const ModificationSpec& m = car.modifications;
        ExpectCount(mods[i]["rims"]["prices"], m.rims.prices.size(), car.rims.size());
        ExpectCount(mods[i]["tyres"]["prices"], m.tyres.prices.size(), car.tyres.size());
        ExpectCount(mods[i]["frontBumpers"]["prices"], m.frontBumpers.prices.size(),
                    car.frontBumpers.size());
        ExpectCount(mods[i]["rearBumpers"]["prices"], m.rearBumpers.prices.size(),
                    car.rearBumpers.size());
        ExpectCount(mods[i]["spoilers"]["prices"], m.spoilers.prices.size(), car.spoilers.size());
        for (const GroupKeys* group : m.Groups())
            if (!ids.insert(group->ID).second)
                mods[i]["car"].Fail("repeats the group ID " + group->ID);
        return;
    }
    mods.Fail("has no entry for car " + car.ID);
}

}  // namespace

std::vector<CarSpec> CarSpec::LoadAll(const std::string& carsFile, const std::string& artFile) {
    auto art = platform::ContentFile::Load(artFile);
    auto cars = platform::ContentFile::Load(carsFile);
    auto mods = platform::ContentFile::Load(
        (std::filesystem::path(carsFile).parent_path() / "modifications.json").string());
    return ReadAll(cars, mods, art);
}

std::vector<CarSpec> CarSpec::ReadAll(const ContentNode& carsRoot,
                                      const ContentNode& modificationsRoot,
                                      const ContentNode& artRoot) {
    std::vector<ContentNode> arts;
    for (size_t i = 0; i < artRoot["cars"].size(); ++i) arts.push_back(artRoot["cars"][i]);
    auto cars = carsRoot["cars"];
    cars.ExpectArray();
    auto mods = modificationsRoot["cars"];
    mods.ExpectArray();
    std::vector<CarSpec> specs;
    std::set<std::string> ids;
    for (size_t i = 0; i < cars.size(); ++i) {
        specs.push_back(ReadCar(cars[i], arts));
        ReadModifications(specs.back(), mods, ids);
    }
    return specs;
}

platform::TemplatePtr CarBuilder::Recipe(const CarSpec& spec) {
    return platform::Template::Make(spec.model, [spec](GameObject& root) { BuildCar(root, spec); });
}

Car& CarBuilder::Prototype(const CarSpec& spec, GameObject& templates) {
    GameObject& prototype = templates.scene().Instantiate(Recipe(spec), &templates);
    return *prototype.GetComponent<Car>();
}
