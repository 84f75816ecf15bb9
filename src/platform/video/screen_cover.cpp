/*
 * Keeps, for each vertical strip of the screen, the row from which everything down to the bottom
 * edge is hidden; covers only move it up.
 */
#include "platform/video/screen_cover.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ScreenCover::Reset(Vector2 screen) {
    m_width = std::max(0, static_cast<int>(screen.x));
    m_height = std::max(0, static_cast<int>(screen.y));
    m_hiddenFrom.assign(static_cast<size_t>((m_width + kStrip - 1) / kStrip), m_height);
}

int ScreenCover::StripRight(int strip) const {
    return std::min(m_width, (strip + 1) * kStrip);
}

void ScreenCover::Cover(int strip, float top, float bottom) {
    int& hidden = m_hiddenFrom[static_cast<size_t>(strip)];
    if (bottom < static_cast<float>(hidden)) return;  // a gap shows between
    // Rounded up so that a partly covered row still counts as seen: a top of 10.2 hides from row
    // 11.
    const int from = std::max(0, static_cast<int>(std::ceil(top)));
    if (from >= hidden) return;
    hidden = from;
    ++m_changes;
}

int ScreenCover::SeenTo(int x0, int x1) const {
    int seen = 0;
    const int first = std::max(0, x0 / kStrip), last = std::min(strips() - 1, (x1 - 1) / kStrip);
    // The strip that shows furthest down decides: 300 and 500 give 500. `x1` is exclusive.
    for (int s = first; s <= last; ++s) seen = std::max(seen, HiddenFrom(s));
    return seen;
}

bool ScreenCover::HidesAll() const {
    // Also true without strips, for a screen of zero width.
    return std::all_of(m_hiddenFrom.begin(), m_hiddenFrom.end(), [](int h) { return h <= 0; });
}

}  // namespace platform
