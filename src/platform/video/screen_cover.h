#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/vector2.h"

namespace platform {

/// What nearer drawables hide of the screen: per strip of kStrip columns, the row from which
/// everything down to the bottom edge lies under opaque pixels. Drawables behind them are
/// drawn only above it (the ground hides the lower half of the sky and the far layers).
class ScreenCover {
  public:
    static constexpr int kStrip = 32;

    /// Nothing hidden on a screen of this size.
    void Reset(Vector2 screen);
    int strips() const { return static_cast<int>(m_hiddenFrom.size()); }
    int height() const { return m_height; }
    /// The columns [x0, x1) of a strip, inside the screen.
    int StripLeft(int strip) const { return strip * kStrip; }
    int StripRight(int strip) const;
    /// Opaque pixels over the whole strip from row `top` down to row `bottom`: hidden from
    /// `top` on when they reach what is hidden already (or the bottom edge).
    void Cover(int strip, float top, float bottom);
    /// The row from which the strip is hidden (the screen's height: none of it).
    int HiddenFrom(int strip) const { return m_hiddenFrom[static_cast<size_t>(strip)]; }
    /// The lowest row any strip over the columns [x0, x1) shows.
    int SeenTo(int x0, int x1) const;
    bool HidesAll() const;
    /// Counts the covers that hid more.
    uint64_t changes() const { return m_changes; }

  private:
    int m_width = 0, m_height = 0;
    uint64_t m_changes = 0;
    std::vector<int> m_hiddenFrom;
};

}  // namespace platform
