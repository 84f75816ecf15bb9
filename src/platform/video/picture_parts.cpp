/*
 * Sorts a picture's grid cells by their alpha and derives two things from them: the rectangles to
 * draw and, per column, where the opaque foot starts. The constructor does it all in one go, from
 * pixels to cell kinds to merged runs to m_solidFrom, and does not keep the pixel pointer.
 * SolidFrom then only looks up the finished table.
 */
#include "platform/video/picture_parts.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace platform {

PictureParts::PictureParts(const void* pixels, int pitch, int width, int height)
    : m_width(width), m_height(height) {
    if (width <= 0 || height <= 0) return;
    const bool cut = width * height >= kCutArea;
    // A small picture is a single cell as long as its longer side, which makes one column and one
    // row.
    const int cell = cut ? kCell : std::max(width, height);
    m_cell = cell;
    // Rounded up, so a partial cell at the edge counts: 130 pixels make 5 columns, the last 2
    // wide.
    m_columns = (width + cell - 1) / cell;
    m_rows = (height + cell - 1) / cell;
    // Per cell whether every alpha is full (AND of the pixels) or none is set (OR), one pass
    // over the pixels, a cell's width at a time.
    std::vector<uint32_t> all(static_cast<size_t>(m_columns * m_rows), 0xffffffffu),
        any(all.size(), 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                            static_cast<size_t>(y) * pitch);
        const size_t base = static_cast<size_t>(y / cell) * static_cast<size_t>(m_columns);
        for (int c = 0; c < m_columns; ++c) {
            uint32_t a = 0xffffffffu, o = 0;
            for (int x = c * cell, end = std::min(width, x + cell); x < end; ++x) {
                // The colour channels are folded in too; only the top byte is read afterwards.
                a &= row[x];
                o |= row[x];
            }
            all[base + static_cast<size_t>(c)] &= a;
            any[base + static_cast<size_t>(c)] |= o;
        }
    }
    m_cells.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        m_cells[i] = (any[i] >> 24) == 0      ? Kind::Clear
                     : (all[i] >> 24) == 255u ? Kind::Opaque
                                              : Kind::Mixed;

    // Runs of one kind along each cell row; a run the row above had too grows down instead.
    std::map<std::tuple<int, int, bool>, size_t> above;
    for (int r = 0; r < m_rows; ++r) {
        std::map<std::tuple<int, int, bool>, size_t> here;
        const int y = r * cell, h = std::min(cell, height - y);
        for (int c = 0; c < m_columns;) {
            const Kind kind = CellKind(c, r);
            int end = c + 1;
            while (end < m_columns && CellKind(end, r) == kind) ++end;
            if (kind != Kind::Clear) {
                const int x = c * cell, w = std::min(width, end * cell) - x;
                // Only a run directly above with the same left edge, width and kind can grow, so a
                // part stays a rectangle.
                const auto key = std::make_tuple(x, w, kind == Kind::Opaque);
                if (auto same = above.find(key); same != above.end()) {
                    m_parts[same->second].rect.height += h;
                    here[key] = same->second;
                } else {
                    here[key] = m_parts.size();
                    m_parts.push_back({PixelRect{x, y, w, h}, kind == Kind::Opaque});
                }
            }
            c = end;
        }
        above = std::move(here);
    }

    // The height stands for no solid foot. With 5 cell rows and the lowest two opaque, the climb
    // ends at row 3, giving 96.
    m_solidFrom.assign(static_cast<size_t>(m_columns), height);
    for (int c = 0; c < m_columns; ++c)
        for (int r = m_rows - 1; r >= 0 && CellKind(c, r) == Kind::Opaque; --r)
            m_solidFrom[static_cast<size_t>(c)] = r * cell;
}

int PictureParts::SolidFrom(int x0, int x1) const {
    if (m_solidFrom.empty() || x1 <= x0) return m_height;
    // The column whose foot starts lowest decides for the whole range. `x1` is exclusive, so [0,
    // 32) on 32-pixel cells asks column 0 alone.
    int from = 0;
    const int first = std::clamp(x0 / m_cell, 0, m_columns - 1);
    const int last = std::clamp((x1 - 1) / m_cell, 0, m_columns - 1);
    for (int c = first; c <= last; ++c) from = std::max(from, m_solidFrom[static_cast<size_t>(c)]);
    return from;
}

}  // namespace platform
