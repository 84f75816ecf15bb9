/*
 * Boils a car recipe down to four comparable figures. The recipe is split into Makeup, which
 * upgrades leave alone, and Tuning, which they change, so a caller can keep the first and work out
 * the figures again with new tuning.
 */
#include "gameplay/car_sheet.h"

#include <algorithm>

#include "vehicle/car_recipe.h"

namespace {
constexpr float kRadiansPerDegree = 0.01745329f;
}

std::array<float, CarSheet::kStats> CarSheet::FiguresOf(const Makeup& makeup,
                                                        const Tuning& tuning) {
    std::array<float, kStats> f{};
    // Degrees to radians, times radius: 1000 degrees per second on a 0.35 m wheel is about 6.1
    // m/s.
    f[Speed] = tuning.maxTorque * kRadiansPerDegree * makeup.wheelRadius;
    // With one wheel of two driven the friction counts for 0.75, with both for all of it.
    f[Grip] = tuning.friction * (0.5f + 0.5f * makeup.drivenShare);
    f[AirControl] = makeup.mass > 0.0f ? tuning.rotationTorque / makeup.mass : 0.0f;
    f[FuelTank] = makeup.tankSeconds;
    return f;
}

CarSheet::Makeup CarSheet::MakeupOf(const Tavrino::CarSystem2D::CarDef& def) {
    Makeup m;
    m.mass = def.bodyMass;
    int driven = 0;
    for (const auto& wheel : def.wheels) {
        m.mass += wheel.mass;
        driven += wheel.useMotor ? 1 : 0;
        // Driven wheels of different sizes are judged by the largest.
        if (wheel.useMotor) m.wheelRadius = std::max(m.wheelRadius, wheel.radius);
    }
    m.drivenShare =
        static_cast<float>(driven) / static_cast<float>(std::max<size_t>(def.wheels.size(), 1));
    // A tank of 60 using 2 lasts 30 s; a car that uses nothing reads 0.
    m.tankSeconds = def.fuel.consumptionAmount > 0.0f
                        ? def.fuel.tankCapacity / def.fuel.consumptionAmount
                        : 0.0f;
    return m;
}

CarSheet::Tuning CarSheet::TuningOf(const Tavrino::CarSystem2D::CarDef& def) {
    Tuning t;
    t.maxTorque = def.maxTorque;
    t.rotationTorque = def.rotationTorque;
    for (const auto& wheel : def.wheels) t.friction += wheel.friction;
    t.friction /= static_cast<float>(std::max<size_t>(def.wheels.size(), 1));
    return t;
}

std::array<float, CarSheet::kStats> CarSheet::FiguresOf(const Tavrino::CarSystem2D::CarDef& def) {
    return FiguresOf(MakeupOf(def), TuningOf(def));
}
