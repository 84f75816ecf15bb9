#pragma once

#include <memory>
#include <vector>

#include "customisation/modify_item_group.h"

namespace platform {
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace Tavrino::CarSystem2D {

/// A rim: its picture on the car and on the screen tile.
struct Rim {
    int price = 0;
    std::shared_ptr<platform::Sprite> sprite;
};

/// The rim picture on every wheel.
class RimGroup : public ModifyItemGroup<Rim> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    std::vector<platform::Ref<platform::SpriteRenderer>> rimRenderers;

    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
