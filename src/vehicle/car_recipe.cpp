/*
 * Builds a car from its definition: a root object with the body, its colliders and the controller,
 * and one child object per wheel. Build does the assembly for both entry points; Template wraps it
 * in a reusable recipe, while Spawn runs it in the current scene and returns the controller. The
 * controller is added before the wheels because each wheel is handed a pointer to it.
 */
#include "vehicle/car_recipe.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/wheel2d.h"

namespace Tavrino::CarSystem2D {

using platform::GameObject;

// Sets only the wheels' names and positions and the rear wheel's motor; the rest keeps the
// defaults of CarDef and WheelDef. The wheels stand 1.7 units apart, 0.75 below the body's origin.
CarDef CarDef::TestCar() {
    CarDef def;
    WheelDef rear;
    rear.name = "WheelRear";
    rear.position = {-0.85f, -0.75f};
    rear.useMotor = true;
    WheelDef front;
    front.name = "WheelFront";
    front.position = {0.85f, -0.75f};
    def.wheels = {rear, front};
    return def;
}

namespace {

void BuildWheel(GameObject& body, CarController2D& controller, const CarDef& car,
                const WheelDef& def) {
    GameObject& object = GameObject::Create(def.name, &body);
    // Tag and layer are the car's, the same as on the root, so a check by either treats wheels and
    // body alike.
    object.SetTag(car.tag);
    object.SetLayer(car.layer);
    object.transform().SetLocalPosition(def.position);
    auto& rb = object.AddComponent<platform::Rigidbody2D>();
    rb.SetMass(def.mass);
    rb.SetAngularDrag(def.angularDrag);
    auto& circle = object.AddComponent<platform::CircleCollider2D>();
    circle.SetRadius(def.radius);
    circle.SetSharedMaterial(
        platform::PhysicsMaterial2D::Make(def.name + " tyre", def.friction, 0.0f));
    auto& wheel = object.AddComponent<Wheel2D>();
    wheel.useMotor = def.useMotor;
    wheel.dampingRatio = def.dampingRatio;
    wheel.frequency = def.frequency;
    wheel.height = def.height;
    wheel.suspensionAngle = def.suspensionAngle;
    wheel.controller = &controller;
}

}  // namespace

void CarRecipe::Build(GameObject& root, const CarDef& def) {
    root.SetTag(def.tag);
    root.SetLayer(def.layer);
    auto& rb = root.AddComponent<platform::Rigidbody2D>();
    rb.SetMass(def.bodyMass);
    auto material = platform::PhysicsMaterial2D::Make(def.name + " body", def.bodyFriction, 0.0f);
    // The box is a fallback for a definition without outlines. Otherwise each outline becomes a
    // polygon of its own, and all of them share one material.
    if (def.bodyShapes.empty()) {
        auto& box = root.AddComponent<platform::BoxCollider2D>();
        box.SetSize(def.bodySize);
        box.SetSharedMaterial(material);
    }
    for (const auto& shape : def.bodyShapes) {
        auto& polygon = root.AddComponent<platform::PolygonCollider2D>();
        polygon.SetPoints(shape);
        polygon.SetSharedMaterial(material);
    }
    auto& controller = root.AddComponent<CarController2D>();
    controller.torque = def.torque;
    controller.maxTorque = def.maxTorque;
    controller.rotationTorque = def.rotationTorque;
    controller.torqueReaction = def.torqueReaction;
    controller.rotationOnlyAir = def.rotationOnlyAir;
    controller.fuel = def.fuel;
    for (const WheelDef& wheel : def.wheels) BuildWheel(root, controller, def, wheel);
}

platform::TemplatePtr CarRecipe::Template(const CarDef& def) {
    // The lambda holds its own copy of the definition, so the template outlives the caller's
    // object, and later changes to that object do not reach cars built from it.
    return platform::Template::Make(def.name, [def](GameObject& root) { Build(root, def); });
}

CarController2D& CarRecipe::Spawn(const CarDef& def, platform::Vector2 position) {
    platform::Scene& scene = platform::Engine::Current().scene();
    // Filled in by the callback below and dereferenced right after it, so Spawn depends on
    // scene.Build running the callback before it returns.
    GameObject* root = nullptr;
    // Placed before the bodies exist, so nothing has to be teleported.
    scene.Build([&] {
        root = &scene.CreateObject(def.name);
        root->transform().SetPosition(position);
        Build(*root, def);
    });
    // The lookup can be dereferenced directly because Build adds a controller to every root.
    return *root->GetComponent<CarController2D>();
}

}  // namespace Tavrino::CarSystem2D
