#pragma once

#include "platform/core/vector2.h"
#include "platform/ui/layout_group.h"

namespace platform {

/// Children in cells of `cellSize`, row by row from the top-left, `columns` per row (0: as
/// many as fit the width). With `fitContent` the group's height follows the rows.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vector2 cellSize{200.0f, 200.0f};
    Vector2 spacing{0.0f, 0.0f};
    int columns = 0;

    void Arrange(const Rect& ownRect) override;
    /// Columns used for a rectangle of this width.
    int ColumnsFor(float width) const;

  protected:
    Vector2 ContentSize(const Rect& ownRect) const override;
};

}  // namespace platform
