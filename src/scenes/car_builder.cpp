#include "scenes/car_builder.h"

#include <algorithm>

#include "customisation/car_look.h"
#include "customisation/car_sounds.h"
#include "customisation/modification_parts.h"
#include "customisation/spoiler.h"
#include "gameplay/car.h"
#include "gameplay/car_sheet.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_group.h"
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
    // Front 0.4 and rear 0.6 give -0.5, so art drawn at axle height ends up 0.5 below the body's
    // origin.
    return -(spec.front.height + spec.rear.height) * 0.5f;
}

// Adds a child object with one picture. `at` is the whole position: part.offset isn't applied
// here, so callers add it themselves, and only the width of part.size goes into the sprite. A part
// without a file still gets its object and renderer, just no sprite, which keeps list indexes in
// step.
platform::SpriteRenderer& Picture(GameObject& parent, const CarPart& part, Vector2 at,
                                  int orderBase) {
    GameObject& o = GameObject::Create("Art", &parent);
    o.transform().SetLocalPosition(at);
    auto& renderer = o.AddComponent<platform::SpriteRenderer>();
    if (!part.file.empty()) renderer.sprite = platform::Sprite::LoadSized(part.file, part.size.x);
    renderer.sortingOrder = orderBase + part.order;
    return renderer;
}

platform::AudioSource& Sound(GameObject& car, const char* name, const std::string& clip,
                             bool loop) {
    auto& source = GameObject::Create(name, &car).AddComponent<platform::AudioSource>();
    source.SetClip(CarSounds::Clip(clip));
    source.SetLoop(loop);
    source.playOnAwake = false;
    return source;
}

// Works on the Wheel2D components that CarRecipe::Build made, so it has to run after it. The tyre
// and rim pictures hang on the wheel's object, while the Suspension component sits on the root.
// Each wheel starts with the first tyre and rim of the spec.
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
        // Front goes to the beginning and rear to the end, so the list reads front, rear in
        // whatever order the wheels were found.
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
        // The offset is in the art frame and the lift brings it to the body's: a height of 0.3
        // with a lift of -0.5 becomes -0.2.
        auto& renderer = Picture(art, part, part.offset + Vector2{0, lift}, kCarOrder);
        if (part.paint) look.paint.push_back(&renderer);
        into.push_back(&renderer.gameObject());
    }
}

// A Spoiler is a component on the picture's own object and is filled in two steps: its sprite
// here, its price in Cosmetics.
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
    // Starting from 0 takes for granted that the rear wheel lies at negative x and the front one
    // at positive x, on either side of the body's origin.
    float rear = 0.0f, front = 0.0f, axle = 0.0f;
    for (const WheelDef& w : physics.wheels) {
        rear = std::min(rear, w.position.x);
        front = std::max(front, w.position.x);
        axle = -w.height;  // where the calipers hang: the axle at rest
    }
    CarPart glow;
    glow.file = "cars/neon_glow.png";
    // Wheels at -1.2 and 1.3 with a radius of 0.35 give a width of 2.5 + 1.75 = 4.25 and a centre
    // at 0.05. The height can stay 0, as Picture sizes by width alone.
    glow.size = {(front - rear) + 5.0f * spec.wheelRadius, 0.0f};
    // One below kCarOrder, so the glow stays behind as long as no part has an order under 0.
    glow.order = -1;
    auto& renderer =
        Picture(art, glow, {0.5f * (front + rear), axle - 0.9f * spec.wheelRadius}, kCarOrder);
    renderer.gameObject().SetName("Underglow");
    renderer.gameObject().SetActive(false);
    return renderer;
}

/// The pictures the rim and tyre choices swap in.
void ChoicePictures(const CarSpec& spec, CarLook& look) {
    for (const CarPart& rim : spec.rims)
        look.rimChoices.push_back(platform::Sprite::LoadSized(rim.file, rim.size.x));
    for (const CarPart& tyre : spec.tyres)
        look.tyreChoices.push_back(platform::Sprite::LoadSized(tyre.file, tyre.size.x));
    look.rimSizes = spec.rimSizes;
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
    drive.engineSound.clip = CarSounds::Clip("engine_loop.wav");
    drive.engineSound.minPitch = spec.minPitch;
    drive.engineSound.maxPitch = spec.maxPitch;
    drive.engineSound.backfire = &Sound(root, "Backfire", "backfire.ogg", false);
    CarLook look;
    look.horn = &Sound(root, "Horn", spec.modifications.horns.sounds.front(), true).gameObject();
    Look(root, spec, physics, lift, look);
    Wheels(root, spec, look);
    ChoicePictures(spec, look);
    // Last, so every group wakes after the parts it dresses.
    ModificationParts::Build(root, spec.modifications, look);
}

// A ghost is a see-through copy in the car's stock pictures: its parts, first bumpers and
// calipers on the body, a tyre and rim on each wheel. Everything draws at one order, just below
// the run's car, in the car's own stacking (equal orders draw in the order they were made).
constexpr int kGhostOrder = kCarOrder - 2;
constexpr platform::Color kGhostTint{0.78f, 0.9f, 1.0f, 0.5f};

struct GhostPiece {
    const CarPart* part;
    Vector2 at;
    int order;
    int wheel;  // -1: on the body
};

void BuildGhostLook(GameObject& root, const CarSpec& spec) {
    const float lift = ArtLift(spec);
    std::vector<GhostPiece> pieces;
    for (const CarPart& part : spec.parts)
        pieces.push_back({&part, part.offset + Vector2{0, lift}, part.order, -1});
    for (const auto* bumpers : {&spec.frontBumpers, &spec.rearBumpers})
        if (!bumpers->empty())
            pieces.push_back({&bumpers->front(), bumpers->front().offset + Vector2{0, lift},
                              bumpers->front().order, -1});
    std::vector<GameObject*> wheels;
    for (const WheelDef& w : spec.physics.wheels) {
        const Vector2 axle{w.position.x, w.position.y + lift};
        pieces.push_back({&spec.caliper, {w.position.x, -w.height}, spec.caliper.order + 10, -1});
        GameObject& wheel = GameObject::Create("GhostWheel", &root);
        wheel.transform().SetLocalPosition(axle);
        wheels.push_back(&wheel);
        const int index = static_cast<int>(wheels.size()) - 1;
        if (!spec.tyres.empty())
            pieces.push_back({&spec.tyres.front(), {}, spec.tyres.front().order + 10, index});
        if (!spec.rims.empty())
            pieces.push_back({&spec.rims.front(), {}, spec.rims.front().order + 10, index});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const GhostPiece& a, const GhostPiece& b) { return a.order < b.order; });
    for (const GhostPiece& piece : pieces) {
        GameObject& parent = piece.wheel < 0 ? root : *wheels[static_cast<size_t>(piece.wheel)];
        auto& renderer = Picture(parent, *piece.part, piece.at, 0);
        renderer.sortingOrder = kGhostOrder;
        renderer.color = kGhostTint;
        if (piece.part == &spec.rims.front() && !spec.rimSizes.empty())
            renderer.transform().SetLocalScale({spec.rimSizes.front(), spec.rimSizes.front()});
    }
}

}  // namespace

platform::TemplatePtr CarBuilder::GhostLookRecipe(const CarSpec& spec) {
    return platform::Template::Make(spec.model + " ghost",
                                    [spec](GameObject& root) { BuildGhostLook(root, spec); });
}

platform::TemplatePtr CarBuilder::Recipe(const CarSpec& spec) {
    // The spec is captured by value, so the template stays usable after the caller's own is gone.
    return platform::Template::Make(spec.model, [spec](GameObject& root) { BuildCar(root, spec); });
}

Car& CarBuilder::Prototype(const CarSpec& spec, GameObject& templates) {
    GameObject& prototype = templates.scene().Instantiate(Recipe(spec), &templates);
    Car& car = *prototype.GetComponent<Car>();
    car.ghostLook = GhostLookRecipe(spec);
    return car;
}
