#pragma once

#include "platform/ui/linear_layout_group.h"

namespace platform {

/// Children in a row, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace platform
