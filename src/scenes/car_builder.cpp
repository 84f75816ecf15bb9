#include "scenes/car_builder.h"

#include <algorithm>
#include <map>

#include "gameplay/car.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/content/content_node.h"
#include "platform/core/scene.h"
#include "platform/video/sprite.h"
#include "platform/video/sprite_renderer.h"
#include "scenes/map_builder.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/suspension.h"
#include "vehicle/wheel2d.h"

using platform::ContentNode;
using platform::GameObject;
using platform::Vector2;
using Tavrino::CarSystem2D::WheelDef;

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
    // The first bumper of each end is the stock one; other looks come with modifications.
    car.parts.push_back(ReadPart(art["frontBumpers"][size_t{0}]));
    car.parts.push_back(ReadPart(art["rearBumpers"][size_t{0}]));
    auto wheels = art["wheels"];
    car.wheelRadius = wheels["radius"].Float(0.05f, 2.0f);
    car.tyre = ReadPart(wheels["tyres"][size_t{0}]);
    car.rim = ReadPart(wheels["rims"][size_t{0}]);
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
        if (shapes[i].size() < 3 || shapes[i].size() > 8) shapes[i].Fail("a body shape has 3 to 8 corners");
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
    if (drive != "rear" && drive != "front" && drive != "all") wheels["drive"].Fail("expected rear, front or all");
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
float ArtLift(const CarSpec& spec) { return -(spec.front.height + spec.rear.height) * 0.5f; }

void Picture(GameObject& parent, const CarPart& part, const CarSpec& spec, Vector2 at, int orderBase) {
    GameObject& o = GameObject::Create("Art", &parent);
    o.transform().SetLocalPosition(at);
    auto& renderer = o.AddComponent<platform::SpriteRenderer>();
    renderer.sprite = platform::Sprite::LoadSized(part.file, part.size.x);
    renderer.sortingOrder = orderBase + part.order;
    if (part.paint) renderer.color = spec.paint;
    if (part.glass) renderer.color = platform::Color(0.1f, 0.12f, 0.16f, 0.85f);
}

std::shared_ptr<const platform::AudioClip> Clip(const std::string& name) {
    // Clips are plain memory, shared by every car built in this process.
    static std::map<std::string, std::shared_ptr<const platform::AudioClip>> cache;
    auto& clip = cache[name];
    if (!clip) clip = platform::AudioClip::Load(platform::Assets::AssetPath("sounds/" + name));
    return clip;
}

platform::AudioSource& Sound(GameObject& car, const char* name, const std::string& clip, bool loop) {
    auto& source = GameObject::Create(name, &car).AddComponent<platform::AudioSource>();
    source.SetClip(Clip(clip));
    source.SetLoop(loop);
    source.playOnAwake = false;
    return source;
}

void Wheels(GameObject& root, const CarSpec& spec) {
    for (auto* wheel : root.GetComponentsInChildren<Tavrino::CarSystem2D::Wheel2D>(true)) {
        GameObject& w = wheel->gameObject();
        Picture(w, spec.tyre, spec, {}, kCarOrder + 10);
        Picture(w, spec.rim, spec, {}, kCarOrder + 10);
        auto& suspension = root.AddComponent<Tavrino::CarSystem2D::Suspension>();
        const SuspensionSpec& s = w.name() == "WheelRear" ? spec.rear : spec.front;
        suspension.ID = s.ID;
        suspension.height = s.height;
        suspension.minHeight = s.minHeight;
        suspension.maxHeight = s.maxHeight;
        suspension.damping = s.damping;
        suspension.minDamping = s.minDamping;
        suspension.maxDamping = s.maxDamping;
        suspension.wheel = wheel;
    }
}

void BuildCar(GameObject& root, const CarSpec& spec) {
    auto& car = root.AddComponent<Car>();
    car.ID = spec.ID;
    car.model = spec.model;
    car.price = spec.price;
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
    Sound(root, "Horn", "horn_0.wav", true);
    GameObject& art = GameObject::Create("Look", &root);
    for (const CarPart& part : spec.parts) Picture(art, part, spec, part.offset + Vector2{0, lift}, kCarOrder);
    for (const WheelDef& w : physics.wheels) {
        // Calipers stay put while the wheel turns, so they hang on the body at the axle.
        Picture(art, spec.caliper, spec, {w.position.x, -w.height}, kCarOrder + 10);
    }
    Wheels(root, spec);
}

}  // namespace

std::vector<CarSpec> CarSpec::LoadAll(const std::string& carsFile, const std::string& artFile) {
    auto artRoot = platform::ContentFile::Load(artFile);
    std::vector<ContentNode> arts;
    for (size_t i = 0; i < artRoot["cars"].size(); ++i) arts.push_back(artRoot["cars"][i]);
    auto root = platform::ContentFile::Load(carsFile);
    auto cars = root["cars"];
    cars.ExpectArray();
    std::vector<CarSpec> specs;
    for (size_t i = 0; i < cars.size(); ++i) specs.push_back(ReadCar(cars[i], arts));
    return specs;
}

platform::TemplatePtr CarBuilder::Recipe(const CarSpec& spec) {
    return platform::Template::Make(spec.model, [spec](GameObject& root) { BuildCar(root, spec); });
}

Car& CarBuilder::Prototype(const CarSpec& spec, GameObject& templates) {
    GameObject& prototype = templates.scene().Instantiate(Recipe(spec), &templates);
    return *prototype.GetComponent<Car>();
}
