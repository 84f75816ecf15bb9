/*
 * Places children by index into cells of one fixed size. ColumnsFor settles the column count for
 * both ContentSize, which reports the height the rows need, and Arrange, so the two agree on the
 * rows for a given width. Arrange aligns the block of cells as a whole, then hands each slot to
 * PlaceChild.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace platform {

int GridLayoutGroup::ColumnsFor(float width) const {
    if (columns > 0) return columns;
    const float inner = width - padding.left - padding.right;
    // The last column needs no spacing after it, so one spacing is added before dividing: an inner
    // width of 640 with cells of 200 and spacing 20 gives 660 / 220 = 3. A width too small for one
    // cell still gets one column.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) /
                                                   std::max(1.0f, cellSize.x + spacing.x))));
}

Vector2 GridLayoutGroup::ContentSize(const Rect& own) const {
    const int count = static_cast<int>(Children().size());
    const int cols = ColumnsFor(own.width);
    // Rounds up, so 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    const float h = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    // The zero width tells FitSize to leave that axis alone.
    return {0.0f, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(const Rect& own) {
    const auto children = Children();
    const int cols = ColumnsFor(own.width);
    // A single row that is not full is aligned by the columns it really uses.
    const int used = std::min(cols, static_cast<int>(children.size()));
    const int rows = (static_cast<int>(children.size()) + cols - 1) / std::max(1, cols);
    const float blockW = used * cellSize.x + std::max(0, used - 1) * spacing.x;
    const float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    const float innerW = own.width - padding.left - padding.right,
                innerH = own.height - padding.top - padding.bottom;
    const float left =
        own.x + padding.left + (innerW - blockW) * HorizontalFraction(childAlignment);
    const float top =
        own.yMax() - padding.top - (innerH - blockH) * (1.0f - VerticalFraction(childAlignment));
    for (size_t i = 0; i < children.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        // Y grows upwards here, so rows step down from `top` and a slot's y is its lower edge.
        const Rect slot{left + col * (cellSize.x + spacing.x),
                        top - row * (cellSize.y + spacing.y) - cellSize.y, cellSize.x, cellSize.y};
        PlaceChild(*children[i], own, slot);
    }
}

}  // namespace platform
