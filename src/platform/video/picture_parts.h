#pragma once

#include <cstdint>
#include <vector>

#include "platform/video/rect.h"

namespace platform {

/// A picture cut, on a grid of kCell pixels, into rectangles that are wholly opaque (copied
/// without blending) or partly see-through (blended); wholly see-through ones are left out, and
/// neighbours of one kind are joined. Also, per grid column, the row from which the picture is
/// opaque down to its bottom edge, which hides whatever lies behind.
class PictureParts {
  public:
    static constexpr int kCell = 32;
    /// Pictures smaller than this many pixels are not worth cutting: one part, the whole.
    static constexpr int kCutArea = 128 * 128;

    struct Part {
        PixelRect rect;
        bool opaque;
    };

    PictureParts() = default;
    /// From ARGB8888 pixels (alpha in the top byte), `pitch` bytes a row.
    PictureParts(const void* pixels, int pitch, int width, int height);

    const std::vector<Part>& parts() const { return m_parts; }
    /// The row from which columns [x0, x1) are opaque down to the bottom edge; the height
    /// when they are not.
    int SolidFrom(int x0, int x1) const;
    int width() const { return m_width; }
    int height() const { return m_height; }

  private:
    enum class Kind : uint8_t { Clear, Opaque, Mixed };
    Kind CellKind(int column, int row) const {
        return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns) +
                       static_cast<size_t>(column)];
    }

    int m_width = 0, m_height = 0, m_cell = kCell, m_columns = 0, m_rows = 0;
    std::vector<Kind> m_cells;
    std::vector<Part> m_parts;
    std::vector<int> m_solidFrom;  // per grid column
};

}  // namespace platform
