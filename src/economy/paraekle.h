#pragma once

#include "platform/core/component.h"

/// Development aid: a control bound to `coinekle` in the content adds a million coins. No code
/// calls it.
class paraekle : public platform::Component {
  public:
    static constexpr int kBonus = 1000000;
    void coinekle();
};
