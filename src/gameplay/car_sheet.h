#pragma once

#include <array>

#include "platform/core/component.h"

namespace Tavrino::CarSystem2D {
struct CarDef;
}

/// A car's figures for the garage: what the garage and the upgrade screen compare cars by,
/// named as the upgrades that raise them.
class CarSheet : public platform::Component {
  public:
    /// The four figures in the garage's order.
    enum Stat { Speed, Grip, AirControl, FuelTank, kStats };
    /// The same words the upgrade rows and their messages use.
    static constexpr std::array<const char*, kStats> kCaptions{"MAKSİMUM HIZ", "YOL TUTUŞU",
                                                               "HAKİMİYET", "YAKIT"};

    /// What the upgrades change: the engine's spin cap, the tyres' friction, the air control.
    struct Tuning {
        float maxTorque = 0.0f;  // degrees per second
        float friction = 0.0f;
        float rotationTorque = 0.0f;
    };
    /// What they leave alone: the car's make-up.
    struct Makeup {
        float mass = 0.0f;         // kilograms, body and wheels
        float wheelRadius = 0.0f;  // metres
        float drivenShare = 0.0f;  // of the wheels
        float tankSeconds = 0.0f;  // of full throttle on a full tank
    };

    Makeup makeup;
    /// The stock figures.
    std::array<float, kStats> figures{};

    /// Speed: the driven wheel's rim speed at its spin cap (metres per second). Grip: the
    /// tyres' friction, weighed by the share of wheels driven (a four-wheel drive pushes with
    /// all of them). Air control: turning torque per kilogram. Fuel tank: seconds of full
    /// throttle.
    static std::array<float, kStats> FiguresOf(const Makeup& makeup, const Tuning& tuning);
    static Makeup MakeupOf(const Tavrino::CarSystem2D::CarDef& def);
    static Tuning TuningOf(const Tavrino::CarSystem2D::CarDef& def);
    /// The stock figures of `def`.
    static std::array<float, kStats> FiguresOf(const Tavrino::CarSystem2D::CarDef& def);
};
