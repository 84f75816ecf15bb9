#pragma once

#include <memory>
#include <vector>

#include "customisation/modify_item_group.h"

namespace platform {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace Tavrino::CarSystem2D {

/// A tyre: its picture, and the scale its sidewall leaves for the rims.
struct Tire {
    int price = 0;
    std::shared_ptr<platform::Sprite> sprite;
    float rimSize = 1.0f;
};

/// The tyre picture on every wheel; a tyre also sizes the rims inside it.
class TireGroup : public ModifyItemGroup<Tire> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    std::vector<platform::Ref<platform::SpriteRenderer>> tireRenderers;
    /// The rim objects, scaled to the tyre's rimSize.
    std::vector<platform::Ref<platform::GameObject>> rims;

    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
