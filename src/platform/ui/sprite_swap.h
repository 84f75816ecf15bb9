#pragma once

#include <memory>

#include "platform/video/sprite.h"

namespace platform {

class Graphic;
class Sprite;

/// The picture a control's image shows while the control is held (a pedal pushed down, a
/// button pressed in); the control swaps it in and back. Without a picture nothing changes.
class SpriteSwap {
  public:
    std::shared_ptr<Sprite> pressed;

    /// Shows `pressed` on `target` (an Image) while `held`, its own picture otherwise.
    void Show(Graphic* target, bool held);

  private:
    std::shared_ptr<Sprite> m_rest;
    bool m_swapped = false;
};

}  // namespace platform
