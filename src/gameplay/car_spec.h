#pragma once

#include <string>
#include <vector>

#include "customisation/modification_spec.h"
#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "vehicle/car_recipe.h"

namespace platform {
class ContentNode;
}

/// One picture of a car's artwork, placed in the car's art frame (metres, origin between the
/// axles at axle height).
struct CarPart {
    std::string file;
    platform::Vector2 offset;
    platform::Vector2 size;
    int order = 0;
    bool paint = false;  // light grey art that the paint colour multiplies
    bool glass = false;
};

/// A suspension setting's authored values.
struct SuspensionSpec {
    std::string ID;
    float height = 0.5f, minHeight = 0.3f, maxHeight = 0.8f;
    float damping = 5.0f, minDamping = 2.0f, maxDamping = 8.0f;
};

/// Everything a car is built from: cars.json (economy, physics, tuning) joined with the art
/// manifest of its look.
struct CarSpec {
    std::string ID;
    std::string model;
    int price = 0;
    platform::Color paint = platform::Color::white();
    Tavrino::CarSystem2D::CarDef physics;
    std::vector<std::vector<platform::Vector2>> shapes;  // body colliders, art frame
    float minPitch = 0.3f, maxPitch = 0.9f;
    SuspensionSpec front, rear;
    std::vector<CarPart> parts;
    CarPart caliper;
    /// The looks the modification groups swap between, in the art manifest's order. A spoiler
    /// without a file is the "no spoiler" choice.
    std::vector<CarPart> tyres, rims, frontBumpers, rearBumpers, spoilers;
    std::vector<float> rimSizes;  // per tyre: the scale its sidewall leaves for the rims
    float wheelRadius = 0.35f;
    ModificationSpec modifications;

    /// Reads content/cars.json, modifications.json beside it and the art manifest; throws
    /// platform::ContentError.
    static std::vector<CarSpec> LoadAll(const std::string& carsFile, const std::string& artFile);
    /// The same from documents in hand: the roots of cars.json, modifications.json and the art
    /// manifest.
    static std::vector<CarSpec> ReadAll(const platform::ContentNode& carsRoot,
                                        const platform::ContentNode& modificationsRoot,
                                        const platform::ContentNode& artRoot);
};
