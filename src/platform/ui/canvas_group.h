#pragma once

#include "platform/core/component.h"

namespace platform {

/// Opacity and input for a whole UI subtree: `alpha` multiplies everything drawn under it
/// (nested groups multiply), and with `acceptsInput` off nothing under it can be hit, so
/// presses pass through to whatever lies beneath. Screens fade through one of these.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool acceptsInput = true;
};

}  // namespace platform
