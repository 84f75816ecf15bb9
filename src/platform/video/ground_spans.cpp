/*
 * Turns the ground under a surface line into lists of pixel rectangles, one list per flat shade,
 * so that a vertical gradient can be drawn with plain fills. SetColors makes the shades and Build
 * fills them, so colours must be set first. Build hands each stretch between two surface points to
 * Piece, which slices it by shade, and Fill turns each slice into rectangles. A pixel belongs to a
 * slice when its centre does, so neighbouring stretches and shades meet without gaps or overlap.
 * LowestOver stands apart and only queries a surface line.
 */
#include "platform/video/ground_spans.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

int CeilCentre(float v) {  // the first pixel whose centre lies at or past v
    // Serves both as an inclusive start and an exclusive end: 3.5 gives 3, as that pixel's centre
    // lies exactly there, while 3.6 gives 4.
    return static_cast<int>(std::ceil(v - 0.5f));
}

}  // namespace

// The channel that changes most decides the number of shades; equal colours still give one. Alpha
// is set to 1 whatever the inputs hold.
std::vector<GroundSpans::Shade> GroundSpans::Shades(Color from, Color to) {
    const float spread =
        std::max({std::abs(from.r - to.r), std::abs(from.g - to.g), std::abs(from.b - to.b)}) *
        255.0f;
    const int count = std::max(1, static_cast<int>(spread / kLevelsPerShade));
    std::vector<Shade> shades(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Each shade takes the colour at the middle of its slice: with four shades, t is 0.125,
        // 0.375, 0.625 and 0.875.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        shades[static_cast<size_t>(i)].color = {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t),
                                                Lerp(from.b, to.b, t), 1.0f};
    }
    return shades;
}

void GroundSpans::SetColors(Color bodyTop, Color bodyBottom, Color bandTop, Color bandBottom) {
    const Color colors[4] = {bodyTop, bodyBottom, bandTop, bandBottom};
    // Unchanged colours keep the shades and the rectangles already built. New colours replace
    // both, so Build has to run again before there is anything to draw.
    if (m_colored && std::equal(colors, colors + 4, m_colors)) return;
    std::copy(colors, colors + 4, m_colors);
    m_colored = true;
    m_body = Shades(bodyTop, bodyBottom);
    m_band = Shades(bandTop, bandBottom);
}

void GroundSpans::Build(std::span<const Vector2> surface, std::span<const float> band, float bottom,
                        Vector2 screen) {
    // Clearing keeps the lists' memory, so building again seldom needs to allocate.
    for (Shade& shade : m_body) shade.rects.clear();
    for (Shade& shade : m_band) shade.rects.clear();
    const int width = static_cast<int>(screen.x);
    // Rows from here on are off the screen or below the ground's bottom; y grows downwards.
    const int rows = std::min(static_cast<int>(screen.y), CeilCentre(bottom));
    for (size_t i = 0; i + 1 < surface.size() && i + 1 < band.size(); ++i)
        Piece(surface[i], surface[i + 1], band[i], band[i + 1], bottom, width, rows);
}

void GroundSpans::Piece(Vector2 a, Vector2 b, float bandA, float bandB, float bottom, int width,
                        int rows) {
    // Columns run from c0 up to but not including c1. For two stretches meeting at x = 10.5, the
    // left one ends before column 10 and the right one starts with it.
    const int c0 = std::max(0, CeilCentre(a.x)), c1 = std::min(width, CeilCentre(b.x));
    // A stretch that holds no pixel centre draws nothing, and past this point b.x - a.x is safe to
    // divide by.
    if (c1 <= c0 || b.x <= a.x) return;
    // Everything at the centres of the piece's first and last columns.
    const float xA = static_cast<float>(c0) + 0.5f, xB = static_cast<float>(c1) - 0.5f;
    const float tA = (xA - a.x) / (b.x - a.x), tB = (xB - a.x) / (b.x - a.x);
    const float sA = Lerp(a.y, b.y, tA), sB = Lerp(a.y, b.y, tB);
    const float hA = Lerp(bandA, bandB, tA), hB = Lerp(bandA, bandB, tB);
    const auto bodyCount = static_cast<float>(m_body.size());
    // The depth from surface to bottom is split evenly at both ends, so the slices slant with the
    // surface and flatten out towards the bottom.
    for (size_t k = 0; k < m_body.size(); ++k) {
        const float from = static_cast<float>(k) / bodyCount,
                    to = static_cast<float>(k + 1) / bodyCount;
        const float topA = Lerp(sA, bottom, from), topB = Lerp(sB, bottom, from);
        const float lowA = Lerp(sA, bottom, to), lowB = Lerp(sB, bottom, to);
        if (std::min(topA, topB) >= static_cast<float>(rows)) break;  // the rest lies lower
        if (std::max(lowA, lowB) <= 0.0f) continue;
        Fill(c0, c1, topA, topB, lowA, lowB, rows, m_body[k].rects);
    }
    // The band hangs from the surface by its own height at each end. The body is not cut away
    // beneath it, so the band's rectangles need to be drawn after the body's.
    const auto bandCount = static_cast<float>(m_band.size());
    for (size_t k = 0; k < m_band.size(); ++k) {
        const float from = static_cast<float>(k) / bandCount,
                    to = static_cast<float>(k + 1) / bandCount;
        Fill(c0, c1, sA + hA * from, sB + hB * from, sA + hA * to, sB + hB * to, rows,
             m_band[k].rects);
    }
}

// Covers the pixels between a top line (tA to tB) and a bottom line (uA to uB), both given at the
// centres of the first and last columns. Columns are counted as offsets k from c0.
void GroundSpans::Fill(int c0, int c1, float tA, float tB, float uA, float uB, int rows,
                       std::vector<PixelRect>& out) {
    const float last = static_cast<float>(c1 - 1 - c0);
    // A single column has no slope, and dividing by zero is avoided.
    const float dt = last > 0 ? (tB - tA) / last : 0.0f, du = last > 0 ? (uB - uA) / last : 0.0f;
    const int r0 = std::max(0, CeilCentre(std::min(tA, tB)));
    const int r1 = std::min(rows, CeilCentre(std::max(uA, uB)));
    // Rows whose centres lie below both ends of the top line and above both of the bottom one
    // are whole: one rectangle. The slanted rows are spans.
    const int whole0 = CeilCentre(std::max(tA, tB)), whole1 = CeilCentre(std::min(uA, uB));
    for (int r = r0; r < r1;) {
        if (r >= whole0 && r < whole1) {
            const int end = std::min(whole1, r1);
            out.push_back({c0, r, c1 - c0, end - r});
            r = end;
            continue;
        }
        // Solves both lines for k at this row's centre, narrowing lo and hi to the columns that
        // lie between them.
        const float y = static_cast<float>(r) + 0.5f;
        float lo = 0.0f, hi = last;
        bool none = false;
        if (dt > 0)  // under the top line: tA + dt * k <= y
            hi = std::min(hi, std::floor((y - tA) / dt));
        else if (dt < 0)
            lo = std::max(lo, std::ceil((y - tA) / dt));
        else
            none = tA > y;
        // The strict comparison complements the top line's. With a line starting at 10, slope 0.5
        // and y = 12.5, the slice above starts at k = 6 and the one below ends at k = 5.
        if (du > 0)  // over the bottom line: uA + du * k > y
            lo = std::max(lo, std::floor((y - uA) / du) + 1.0f);
        else if (du < 0)
            hi = std::min(hi, std::ceil((y - uA) / du) - 1.0f);
        else
            none = none || uA <= y;
        if (!none && lo <= hi)
            out.push_back({c0 + static_cast<int>(lo), r, static_cast<int>(hi - lo) + 1, 1});
        ++r;
    }
}

// Lowest on screen means the greatest y. Points must run from left to right; the result is empty
// unless they span all of x0 to x1.
std::optional<float> GroundSpans::LowestOver(std::span<const Vector2> surface, float x0, float x1) {
    if (surface.empty() || surface.front().x > x0 || surface.back().x < x1) return std::nullopt;
    float lowest = -1e30f;
    for (size_t i = 0; i + 1 < surface.size(); ++i) {
        const Vector2 a = surface[i], b = surface[i + 1];
        const float from = std::max(a.x, x0), to = std::min(b.x, x1);
        if (to < from || b.x <= a.x) continue;
        // A straight stretch is lowest at one of its ends, so checking both ends of the clipped
        // part is enough.
        lowest = std::max({lowest, Lerp(a.y, b.y, (from - a.x) / (b.x - a.x)),
                           Lerp(a.y, b.y, (to - a.x) / (b.x - a.x))});
    }
    return lowest;
}

}  // namespace platform
