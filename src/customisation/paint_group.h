#pragma once

#include <vector>

#include "customisation/modify_item_group.h"

namespace platform {
class SpriteRenderer;
}

namespace Tavrino::CarSystem2D {

/// A paint colour (body, rims or brake calipers) on a set of the car's pictures.
class PaintGroup : public ModifyItemGroup<platform::Color> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    /// Every colour of this group costs the same, in coins.
    int pricePerColor = 0;
    std::vector<platform::Ref<platform::SpriteRenderer>> colorableObjects;

    /// Tints every renderer with the colour, alpha included.
    void ApplyUpgrade(const platform::Color& item) override;
};

}  // namespace Tavrino::CarSystem2D
