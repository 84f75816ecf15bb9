#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Tavrino::CarSystem2D {
class CarController2D;
}

/// A needle that sweeps clockwise from its zero mark as its value rises, easing towards the
/// selected car's reading. RpmBarUI and FuelBarUI differ only in what they read and how fast
/// the needle follows.
class NeedleGaugeUI : public platform::Component {
  public:
    platform::Ref<platform::GameObject> needle;
    float maxAngle = 180.0f;
    float angle = 0.0f;
    float needleStartAngle = 0.0f;

    void Start() override;
    void Update() override;

  protected:
    /// The deflection the needle heads for, degrees.
    virtual float Target(const Tavrino::CarSystem2D::CarController2D& car) const = 0;
    /// Fraction of the remaining way covered per second of game time.
    virtual float FollowRate() const = 0;
};

/// Rev counter: the driven wheel's speed against the engine's limit.
class RpmBarUI : public NeedleGaugeUI {
  protected:
    float Target(const Tavrino::CarSystem2D::CarController2D& car) const override;
    float FollowRate() const override { return 2.0f; }
};

/// Fuel needle: the tank's fill, ten times quicker than the rev needle; an overdrawn tank reads 0.
class FuelBarUI : public NeedleGaugeUI {
  protected:
    float Target(const Tavrino::CarSystem2D::CarController2D& car) const override;
    float FollowRate() const override { return 20.0f; }
};
