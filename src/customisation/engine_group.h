#pragma once

#include "customisation/modify_item_group.h"

namespace Tavrino::CarSystem2D {

class CarController2D;

/// One engine level: wheel torque and the wheel spin (degrees per second) above which the
/// engine stops pushing.
struct Engine {
    int price = 0;
    float torque = 0.0f;
    float maxTorque = 0.0f;
};

/// Engine levels, shown to the player as top speed. The level reached is CurrentIndex.
class EngineGroup : public ModifyItemGroup<Engine> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    platform::Ref<CarController2D> controller;

    /// The level after the current one, or null at the last level.
    const Engine* Next() const;
    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
