#pragma once

#include <array>

#include "platform/core/component.h"

namespace Tavrino::CarSystem2D {
struct CarDef;
}

/// A car's figures for the garage, worked out from its authored (stock) tuning: what the
/// garage compares cars by. Upgrades do not change it; the upgrade screen tells those.
class CarSheet : public platform::Component {
  public:
    /// The four figures in the garage's order.
    enum Stat { Power, Grip, AirControl, FuelTank, kStats };
    static constexpr std::array<const char*, kStats> kCaptions{"GÜÇ", "TUTUŞ", "HAVA KONTROLÜ",
                                                               "YAKIT"};

    /// Power: drive torque per kilogram of car. Grip: the tyres' friction, weighed by the share
    /// of wheels driven (a four-wheel drive pushes with all of them). Air control: turning
    /// torque per kilogram. Fuel tank: seconds of full throttle on a full tank.
    std::array<float, kStats> figures{};

    static std::array<float, kStats> FiguresOf(const Tavrino::CarSystem2D::CarDef& def);
};
