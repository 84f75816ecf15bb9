#include "scenes/car_builder.h"

#include <algorithm>
#include <map>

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
#include "platform/core/scene.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_renderer.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/suspension.h"
#include "vehicle/wheel2d.h"

using platform::GameObject;
using platform::Vector2;
using namespace Tavrino::CarSystem2D;

namespace {

constexpr int kCarOrder = 10;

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
    for (const WheelDef& w : physics.wheels) {
        // Calipers stay put while the wheel turns, so they hang on the body at the axle.
        look.calipers.push_back(
            &Picture(art, spec.caliper, {w.position.x, -w.height}, kCarOrder + 10));
    }
    look.neon = &Underglow(art, spec, physics);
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
    auto& sheet = root.AddComponent<CarSheet>();
    sheet.makeup = CarSheet::MakeupOf(spec.physics);
    sheet.figures = CarSheet::FiguresOf(spec.physics);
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
    drive.engineSound.backfire = &Sound(root, "Backfire", "backfire.ogg", false);
    CarLook look;
    look.horn = &Sound(root, "Horn", spec.modifications.horns.sounds.front(), true).gameObject();
    Look(root, spec, physics, lift, look);
    Wheels(root, spec, look);
    // Last, so every group wakes after the parts it dresses.
    AddModifications(root, spec, look);
}

}  // namespace

platform::TemplatePtr CarBuilder::Recipe(const CarSpec& spec) {
    return platform::Template::Make(spec.model, [spec](GameObject& root) { BuildCar(root, spec); });
}

Car& CarBuilder::Prototype(const CarSpec& spec, GameObject& templates) {
    GameObject& prototype = templates.scene().Instantiate(Recipe(spec), &templates);
    return *prototype.GetComponent<Car>();
}
