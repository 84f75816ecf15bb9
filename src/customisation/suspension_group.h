#pragma once

#include "customisation/modify_item_group.h"
#include "vehicle/suspension.h"

namespace Tavrino::CarSystem2D {

/// Both suspensions of the car. Applying any element pushes the values in force of every
/// suspension to its wheel; the ride heights themselves are the suspensions' own stored state.
class SuspensionGroup : public ModifyItemGroup<Suspension> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    /// Coins charged for applying new settings.
    int settingPrice = 0;

    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
