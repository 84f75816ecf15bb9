#pragma once

#include "gameplay/car_spec.h"
#include "platform/core/template.h"

namespace platform {
class GameObject;
}
class Car;

/// Builds cars: a body with its colliders, drive model, wheels on sprung joints, suspension
/// settings, engine, backfire and horn sounds, its layered artwork and the modification groups
/// that dress it in the player's stored choices.
class CarBuilder {
  public:
    static platform::TemplatePtr Recipe(const CarSpec& spec);
    /// The car's ghost: its stock pictures, see-through, with no bodies or sounds; a child
    /// "GhostWheel" per wheel, in the order of the car's wheels.
    static platform::TemplatePtr GhostLookRecipe(const CarSpec& spec);
    /// An inactive prototype under `templates` that the garage reads.
    static Car& Prototype(const CarSpec& spec, platform::GameObject& templates);
};
