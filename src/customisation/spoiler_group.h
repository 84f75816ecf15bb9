#pragma once

#include "customisation/modify_item_group.h"
#include "customisation/spoiler.h"

namespace Tavrino::CarSystem2D {

/// The spoilers: exactly the applied one is shown.
class SpoilerGroup : public ModifyItemGroup<Spoiler> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
