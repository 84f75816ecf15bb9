#pragma once

#include "platform/ui/linear_layout_group.h"

namespace platform {

/// Children in a column, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace platform
