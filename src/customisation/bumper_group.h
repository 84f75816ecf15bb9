#pragma once

#include <memory>

#include "customisation/modify_item_group.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace Tavrino::CarSystem2D {

/// A bumper: the tile picture and the bumper's own object on the car.
struct Bumper {
    int price = 0;
    std::shared_ptr<platform::Sprite> sprite;
    platform::Ref<platform::GameObject> gameObject;
};

/// One end's bumpers: exactly the applied one is shown.
class BumperGroup : public ModifyItemGroup<Bumper> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    void ApplyUpgrade(const Element& item) override;
};

}  // namespace Tavrino::CarSystem2D
