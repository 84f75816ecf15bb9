#pragma once

#include "customisation/modify_item_group.h"

namespace Tavrino::CarSystem2D {

class CarController2D;

/// One air control level: how hard the pedals tip the body.
struct AirControl {
    int price = 0;
    float rotationTorque = 0.0f;
};

/// Air control levels. The level reached is CurrentIndex.
class AirControlGroup : public ModifyItemGroup<AirControl> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    platform::Ref<CarController2D> controller;

    /// The level after the current one, or null at the last level.
    const AirControl* Next() const;
    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
