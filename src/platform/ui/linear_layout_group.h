#pragma once

#include "platform/ui/layout_group.h"

namespace platform {

/// Children in one row (horizontal) or column (vertical), `spacing` apart, each keeping its
/// size along the row; `childControlCrossSize` stretches them across it.
class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childControlCrossSize = false;

    void Arrange(const Rect& ownRect) override;

  protected:
    explicit LinearLayoutGroup(bool vertical) : m_vertical(vertical) {}
    Vector2 ContentSize(const Rect& ownRect) const override;

  private:
    bool m_vertical;
};

}  // namespace platform
