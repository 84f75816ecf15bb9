#pragma once

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/video/sprite_renderer.h"

namespace platform {
class Sprite;
}

namespace Tavrino::CarSystem2D {

class Spoiler;
class Suspension;
class Wheel2D;

/// What the car builder has put together that the modification groups dress: the pictures a
/// paint tints, the wheels' rims and tyres, each end's bumpers, the spoilers, the glass, the
/// underglow, the horn's object, the wheels and both suspensions; and the pictures the rim and
/// tyre choices swap in, in the art manifest's order.
struct CarLook {
    std::vector<platform::Ref<platform::SpriteRenderer>> paint, rims, tyres, calipers;
    std::vector<platform::Ref<platform::GameObject>> rimObjects, frontBumpers, rearBumpers;
    std::vector<platform::Ref<Spoiler>> spoilers;
    platform::Ref<platform::SpriteRenderer> glass;
    platform::Ref<platform::SpriteRenderer> neon;
    std::vector<platform::Ref<Wheel2D>> wheels;
    std::vector<platform::Ref<Suspension>> suspensions;  // front, rear
    platform::Ref<platform::GameObject> horn;

    std::vector<std::shared_ptr<platform::Sprite>> rimChoices, tyreChoices;
    /// Per tyre choice: the scale its sidewall leaves for the rims.
    std::vector<float> rimSizes;
};

}  // namespace Tavrino::CarSystem2D
