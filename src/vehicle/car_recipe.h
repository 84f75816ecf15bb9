#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/template.h"
#include "platform/core/vector2.h"
#include "vehicle/car_controller2d.h"

namespace platform {
class GameObject;
}

namespace Tavrino::CarSystem2D {

/// One wheel of a car recipe.
struct WheelDef {
    std::string name = "Wheel";
    /// Authored place under the body, metres; the joint replaces y by -height.
    platform::Vector2 position;
    float radius = 0.35f;
    float mass = 0.25f;
    /// Tyre friction.
    float friction = 1.2f;
    bool useMotor = false;
    /// Rotational drag of the wheel body (a driven wheel's drag follows the ground contact).
    float angularDrag = 0.05f;
    float dampingRatio = 0.7f;
    float frequency = 5.0f;
    float height = 0.75f;
    float suspensionAngle = 90.0f;
};

/// A car made of a box body and wheels on sprung joints, with its drive model.
struct CarDef {
    std::string name = "TestCar";
    /// Body box, metres, centred on the body's origin.
    platform::Vector2 bodySize{2.4f, 0.5f};
    /// Convex body outlines (3 to 8 corners each, body space) used instead of the box.
    std::vector<std::vector<platform::Vector2>> bodyShapes;
    float bodyMass = 1.0f;
    float bodyFriction = 0.6f;
    std::string tag = "Player";
    int layer = 8;
    float torque = 250.0f;
    float maxTorque = 1500.0f;
    float rotationTorque = 4.0f;
    float torqueReaction = 0.0f;
    bool rotationOnlyAir = true;
    Fuel fuel;
    std::vector<WheelDef> wheels;

    /// The test car: 1 kg body on two 0.25 kg wheels 1.7 m apart, rear wheel driven, tuned so
    /// that full gas climbs a 20° slope.
    static CarDef TestCar();
};

/// Builds cars from a CarDef: the body object carries Rigidbody2D, BoxCollider2D and
/// CarController2D; each wheel is a child with Rigidbody2D, CircleCollider2D and Wheel2D.
/// Every collider carries the car's tag and layer.
class CarRecipe {
  public:
    /// Fills `root` (the car body) with the car.
    static void Build(platform::GameObject& root, const CarDef& def);
    /// A template that builds the car, for Instantiate.
    static platform::TemplatePtr Template(const CarDef& def);
    /// Instantiates the car with its body at `position` and returns its controller.
    static CarController2D& Spawn(const CarDef& def, platform::Vector2 position);
};

}  // namespace Tavrino::CarSystem2D
