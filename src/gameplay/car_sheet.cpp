/*
 * Derives the garage figures from a car definition: wheel masses and frictions are summed first,
 * then turned into ratios, with 0 where a divisor is not positive.
 */
#include "gameplay/car_sheet.h"

#include <algorithm>

#include "vehicle/car_recipe.h"

std::array<float, CarSheet::kStats> CarSheet::FiguresOf(const Tavrino::CarSystem2D::CarDef& def) {
    float mass = def.bodyMass, friction = 0.0f;
    int driven = 0;
    for (const auto& wheel : def.wheels) {
        mass += wheel.mass;
        friction += wheel.friction;
        driven += wheel.useMotor ? 1 : 0;
    }
    // At least 1, so a car without wheels does not divide by zero.
    const float wheels = static_cast<float>(std::max<size_t>(def.wheels.size(), 1));
    const float drivenShare = static_cast<float>(driven) / wheels;
    std::array<float, kStats> f{};
    f[Power] = mass > 0.0f ? def.torque / mass : 0.0f;
    // With average friction 1, driving one of two wheels gives 0.75, both 1.
    f[Grip] = friction / wheels * (0.5f + 0.5f * drivenShare);
    f[AirControl] = mass > 0.0f ? def.rotationTorque / mass : 0.0f;
    f[FuelTank] = def.fuel.consumptionAmount > 0.0f
                      ? def.fuel.tankCapacity / def.fuel.consumptionAmount
                      : 0.0f;
    return f;
}
