#pragma once

#include <memory>

#include "platform/core/component.h"

namespace platform {
class Sprite;
}

namespace Tavrino::CarSystem2D {

/// Sits on a spoiler's own object on the car (an empty one for "no spoiler").
class Spoiler : public platform::Component {
  public:
    int price = 0;
    /// The tile picture.
    std::shared_ptr<platform::Sprite> sprite;
};

}  // namespace Tavrino::CarSystem2D
