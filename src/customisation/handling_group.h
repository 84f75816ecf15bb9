#pragma once

#include <vector>

#include "customisation/modify_item_group.h"

namespace Tavrino::CarSystem2D {

class Wheel2D;

/// One handling level: the friction of the tyres' surface.
struct Handling {
    int price = 0;
    float value = 0.0f;
};

/// Road grip levels. The level reached is CurrentIndex.
class HandlingGroup : public ModifyItemGroup<Handling> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    std::vector<platform::Ref<Wheel2D>> wheels;

    /// The level after the current one, or null at the last level.
    const Handling* Next() const;
    /// Every listed wheel's collider gets one new shared material of this friction and no
    /// bounce; wheels not listed keep theirs.
    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
