#pragma once

#include <optional>

#include "customisation/modify_item_group.h"

namespace platform {
class SpriteRenderer;
}

namespace Tavrino::CarSystem2D {

/// An underglow choice: a light colour, or none (the car's stock look).
struct Neon {
    int price = 0;
    std::optional<platform::Color> color;
};

/// The glow under the car: shown in the chosen colour, or hidden for the "none" choice.
class NeonGroup : public ModifyItemGroup<Neon> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    /// The soft glow picture under the body; white art that the colour tints.
    platform::Ref<platform::SpriteRenderer> glowRenderer;

    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
