/*
 * Turns a sloped ground outline into solid rectangles and hands them to SDL one colour at a time.
 * The constructor fixes the shades and the band height under each outline point. Each Fill then
 * empties the span lists, has Segment cut every piece of the outline into shade-high slices, and
 * has Trapezoid turn those into pixel rectangles. A pixel belongs to a shape when its centre does,
 * so neighbouring shapes meet without gaps or double cover. CoversFrom needs only the outline and
 * the bottom, not a previous Fill.
 */
#include "span_ground.h"

#include <algorithm>
#include <cmath>

namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

SpanGround::SpanGround(const FramePicture::Ground& ground)
    : m_ground(ground),
      m_body(Make(ground.fill, ground.deep)),
      m_edge(Make(ground.bandTop, ground.bandBottom)) {
    const auto& p = m_ground.surface;
    for (size_t i = 0; i < p.size(); ++i) {
        const platform::Vector2 before =
            i > 0 ? (p[i] - p[i - 1]).normalized() : platform::Vector2{};
        const platform::Vector2 after =
            i + 1 < p.size() ? (p[i + 1] - p[i]).normalized() : platform::Vector2{};
        // An end point has one neighbour, so the missing side adds a zero vector and the direction
        // is that of its single piece. The 0.25 floor below caps the band at four times its
        // thickness on near-vertical ground.
        const platform::Vector2 along = (before + after).normalized();
        // The band keeps its thickness square to the line: taller where the line is steep.
        m_band.push_back(m_ground.band / std::max(0.25f, std::abs(along.x)));
    }
}

SpanGround::Shades SpanGround::Make(platform::Color from, platform::Color to) {
    const float spread =
        std::max({std::abs(from.r - to.r), std::abs(from.g - to.g), std::abs(from.b - to.b)}) *
        255.0f;
    // A spread of 40 levels gives 20 shades; equal colours still give one. Each shade takes the
    // colour at its middle, so the first of 20 is sampled at t = 0.025.
    const int count = std::max(1, static_cast<int>(spread / kLevelsPerShade));
    Shades shades;
    for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        shades.colors.push_back(SDL_Color{Byte(Lerp(from.r, to.r, t)), Byte(Lerp(from.g, to.g, t)),
                                          Byte(Lerp(from.b, to.b, t)), 255});
    }
    shades.spans.resize(shades.colors.size());
    return shades;
}

int SpanGround::Fill(SDL_Renderer* sdl, int width, int height) {
    for (auto& spans : m_body.spans) spans.clear();
    for (auto& spans : m_edge.spans) spans.clear();
    // Row r has its centre at r + 0.5, so a bottom of 10.5 gives rows 0 to 9.
    const int rows = std::min(height, static_cast<int>(std::ceil(m_ground.bottom - 0.5f)));
    for (size_t i = 0; i + 1 < m_ground.surface.size(); ++i) Segment(i, width, rows);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    int calls = 0;
    // The body goes first: with blending off, the band simply overwrites the body's upper part.
    for (Shades* shades : {&m_body, &m_edge})
        for (size_t k = 0; k < shades->colors.size(); ++k) {
            if (shades->spans[k].empty()) continue;
            const SDL_Color c = shades->colors[k];
            SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, 255);
            SDL_RenderFillRects(sdl, shades->spans[k].data(),
                                static_cast<int>(shades->spans[k].size()));
            ++calls;
        }
    return calls;
}

void SpanGround::Segment(size_t i, int width, int rows) {
    const platform::Vector2 a = m_ground.surface[i], b = m_ground.surface[i + 1];
    // Columns go by their centres too: a piece from x 2.5 to 5.2 takes columns 2, 3 and 4, and the
    // next piece starts at 5.
    const int c0 = std::max(0, static_cast<int>(std::ceil(a.x - 0.5f)));
    const int c1 = std::min(width, static_cast<int>(std::ceil(b.x - 0.5f)));
    // Also keeps the division in `at` away from zero width.
    if (c1 <= c0 || b.x <= a.x) return;
    auto at = [&](float x, float from, float to) {
        return Lerp(from, to, (x - a.x) / (b.x - a.x));
    };
    const float xa = static_cast<float>(c0) + 0.5f, xb = static_cast<float>(c1) - 0.5f;
    const float sA = at(xa, a.y, b.y), sB = at(xb, a.y, b.y);
    const float bandA = at(xa, m_band[i], m_band[i + 1]), bandB = at(xb, m_band[i], m_band[i + 1]);
    const float deep = m_ground.bottom;
    const auto body = static_cast<float>(m_body.colors.size());
    for (size_t k = 0; k < m_body.colors.size(); ++k) {
        const float t0 = static_cast<float>(k) / body, t1 = static_cast<float>(k + 1) / body;
        const float tA = Lerp(sA, deep, t0), tB = Lerp(sB, deep, t0);
        const float uA = Lerp(sA, deep, t1), uB = Lerp(sB, deep, t1);
        // Slices run downwards from the surface, so once one starts past the last row the rest do
        // too; one above the screen is merely skipped.
        if (std::min(tA, tB) >= static_cast<float>(rows)) break;
        if (std::max(uA, uB) <= 0.0f) continue;
        Trapezoid(c0, c1, tA, tB, uA, uB, rows, m_body.spans[k]);
    }
    const auto edge = static_cast<float>(m_edge.colors.size());
    for (size_t k = 0; k < m_edge.colors.size(); ++k) {
        const float t0 = static_cast<float>(k) / edge, t1 = static_cast<float>(k + 1) / edge;
        Trapezoid(c0, c1, sA + bandA * t0, sB + bandB * t0, sA + bandA * t1, sB + bandB * t1, rows,
                  m_edge.spans[k]);
    }
}

// Pixels of the columns [c0, c1) whose centres lie between the line t (top) and the line u
// (bottom), each given at the centres of the first and last column.
void SpanGround::Trapezoid(int c0, int c1, float tA, float tB, float uA, float uB, int rows,
                           std::vector<SDL_Rect>& out) {
    const float span = static_cast<float>(c1 - 1 - c0);
    const float dt = span > 0 ? (tB - tA) / span : 0.0f, du = span > 0 ? (uB - uA) / span : 0.0f;
    const int r0 = std::max(0, static_cast<int>(std::ceil(std::min(tA, tB) - 0.5f)));
    const int r1 = std::min(rows, static_cast<int>(std::ceil(std::max(uA, uB) - 0.5f)));
    // Rows from full0 up to full1 lie inside at every column and become one rectangle. With tops 2
    // and 4 and bottoms 10 and 12, that is rows 4 to 9, while 2, 3, 10 and 11 are solved singly.
    const int full0 = static_cast<int>(std::ceil(std::max(tA, tB) - 0.5f));
    const int full1 = static_cast<int>(std::ceil(std::min(uA, uB) - 0.5f));
    for (int r = r0; r < r1;) {
        if (r >= full0 && r < full1) {
            const int end = std::min(full1, r1);
            out.push_back({c0, r, c1 - c0, end - r});
            r = end;
            continue;
        }
        // lo and hi are inclusive column offsets from c0. With tA = 2 and dt = 0.5, row 2 has y =
        // 2.5, so hi = 1 and two columns are filled. A centre exactly on a shared line goes to the
        // lower shape.
        const float y = static_cast<float>(r) + 0.5f;
        float lo = 0.0f, hi = span;
        bool none = false;
        // Below the top line: tA + dt * k <= y.
        if (dt > 0)
            hi = std::min(hi, std::floor((y - tA) / dt));
        else if (dt < 0)
            lo = std::max(lo, std::ceil((y - tA) / dt));
        else
            none = tA > y;
        // Above the bottom line: uA + du * k > y.
        if (du > 0)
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

int SpanGround::CoversFrom(int x0, int x1, int height) const {
    const auto& p = m_ground.surface;
    if (p.empty() || p.front().x > static_cast<float>(x0) || p.back().x < static_cast<float>(x1) ||
        m_ground.bottom < static_cast<float>(height))
        return height;
    float lowest = -1e30f;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const float a = std::max(p[i].x, static_cast<float>(x0));
        const float b = std::min(p[i + 1].x, static_cast<float>(x1));
        // Skips pieces outside the range and those with no forward width, which would divide by
        // zero.
        if (b < a || p[i + 1].x <= p[i].x) continue;
        const float t = p[i + 1].y - p[i].y, w = p[i + 1].x - p[i].x;
        // A straight piece is lowest at one of its clipped ends, so testing both is enough; y
        // grows downwards, hence max.
        lowest = std::max({lowest, p[i].y + t * (a - p[i].x) / w, p[i].y + t * (b - p[i].x) / w});
    }
    // Rounds up so that the row returned lies wholly under the line: 100.2 gives 101.
    return std::clamp(static_cast<int>(std::ceil(lowest)), 0, height);
}
