#pragma once

#include "platform/core/component.h"

namespace Tavrino::CarSystem2D {

/// The neon screen: nothing to buy or select, only the way back to the hub.
class NeonUI : public platform::Component {
  public:
    void Close();
};

}  // namespace Tavrino::CarSystem2D
