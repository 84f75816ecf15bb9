/*
 * Draws the ground below a line of points and reports which part of the screen it hides.
 * CoverBehind, when it runs before Draw, places the visible stretch in screen pixels and leaves it
 * in m_screen, m_screenBand and m_screenBottom; Draw uses that placement once, or works it out
 * itself. Upright ground on a software-filling renderer goes out as flat rectangles, all else as
 * indexed triangles. The body is drawn before the band, so that the band lies on top.
 */
#include "platform/video/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"
#include "platform/video/screen_cover.h"

namespace platform {

namespace {

// Linear and without clamping; DrawTriangles passes t between 0 and 1.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void TerrainRenderer::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    m_sortedByX = std::is_sorted(m_points.begin(), m_points.end(),
                                 [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
    MeasureBand();
}

void TerrainRenderer::MeasureBand() {
    // The band hangs straight down from each point, as deep as keeps it `edgeThickness` thick
    // square to the line there (the mean of its two pieces): deeper on slopes.
    m_bandDepth.resize(m_points.size());
    // An end point has one piece only, so the missing one counts as zero and the other alone sets
    // the direction.
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Vector2 before = i > 0 ? (m_points[i] - m_points[i - 1]).normalized() : Vector2{};
        const Vector2 after =
            i + 1 < m_points.size() ? (m_points[i + 1] - m_points[i]).normalized() : Vector2{};
        const Vector2 along = (before + after).normalized();
        // The sideways share of the unit direction is the cosine of the slope. At 45 degrees it is
        // about 0.71, so a thickness of 0.4 hangs about 0.57 deep. The floor of 0.25 stops steep
        // pieces at four times the thickness, here 1.6.
        const float level = along.sqrMagnitude() > 0 ? std::abs(along.x) : 1.0f;
        m_bandDepth[i] = edgeThickness / std::max(0.25f, level);
    }
    m_measuredThickness = edgeThickness;
}

// Besides culling, the span drawing and the screen cover depend on this: each needs columns that
// run left to right with the ground straight below the line.
bool TerrainRenderer::Upright() const {
    const Transform& t = transform();
    return m_sortedByX && t.rotation() == 0.0f && t.lossyScale().x > 0.0f &&
           t.lossyScale().y > 0.0f;
}

void TerrainRenderer::VisibleRange(const Camera& camera, Vector2 screen, size_t& first,
                                   size_t& last) const {
    first = 0;
    last = m_points.size() - 1;
    // Cull by x only where local x maps straight onto world x (no rotation, positive scale).
    if (!Upright()) return;
    const Transform& t = transform();
    const Rect view = camera.ViewRect(screen);
    const float left = t.InverseTransformPoint({view.x, 0}).x,
                right = t.InverseTransformPoint({view.xMax(), 0}).x;
    auto lo = std::lower_bound(m_points.begin(), m_points.end(), left,
                               [](const Vector2& p, float x) { return p.x < x; });
    auto hi = std::upper_bound(m_points.begin(), m_points.end(), right,
                               [](float x, const Vector2& p) { return x < p.x; });
    // One point beyond each side of the view is kept, so the pieces crossing the screen's edges
    // are drawn whole. With points at x = 0, 10, 20, 30, 40 and a view from 12 to 27, first is 1
    // and last is 3. A view wholly beside the line gives first equal to last, which OnScreen takes
    // as nothing to draw.
    first = static_cast<size_t>(std::max<std::ptrdiff_t>(0, lo - m_points.begin() - 1));
    last = static_cast<size_t>(std::min<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(m_points.size()) - 1, hi - m_points.begin()));
}

// edgeThickness is a public field that can change without SetPoints, so the band is measured again
// when it differs from the value last used. The check for two points must come before
// VisibleRange, which subtracts one from the count.
bool TerrainRenderer::OnScreen(const Camera& camera, Vector2 screen) {
    if (m_points.size() < 2) return false;
    if (m_bandDepth.size() != m_points.size() || m_measuredThickness != edgeThickness)
        MeasureBand();
    size_t first = 0, last = 0;
    VisibleRange(camera, screen, first, last);
    if (last <= first) return false;
    const Transform& t = transform();
    auto toScreen = [&](Vector2 local) {
        return camera.WorldToScreen(t.TransformPoint(local), screen);
    };
    m_screen.clear();
    m_screenBand.clear();
    for (size_t i = first; i <= last; ++i) {
        const Vector2 p = m_points[i];
        m_screen.push_back(toScreen(p));
        m_screenBand.push_back(edgeThickness > 0.0f
                                   ? toScreen({p.x, p.y - m_bandDepth[i]}).y - m_screen.back().y
                                   : 0.0f);
    }
    m_screenBottom = toScreen({m_points[first].x, bottom}).y;
    return true;
}

void TerrainRenderer::Draw(Renderer& renderer, const Camera& camera) {
    const Vector2 screen = renderer.screenSize();
    const bool onScreen = m_placed ? m_onScreen : OnScreen(camera, screen);
    // The placement serves one Draw: without a new CoverBehind the next call places the line
    // afresh, as the camera may have moved.
    m_placed = false;
    if (!onScreen) return;
    if (!renderer.fillsInSoftware() || !Upright()) {
        DrawTriangles(renderer, screen);
        return;
    }
    m_spans.SetColors(groundTop, groundBottom, edgeTop, edgeBottom);
    m_spans.Build(m_screen, m_screenBand, m_screenBottom, screen);
    for (const auto* shades : {&m_spans.body(), &m_spans.band()})
        for (const GroundSpans::Shade& shade : *shades)
            renderer.FillRects(shade.rects, shade.color);
}

void TerrainRenderer::DrawTriangles(Renderer& renderer, Vector2 screen) {
    // The body ends at the screen's bottom edge, its colour there as deep as the gradient is.
    const size_t count = m_screen.size();
    m_body.resize(count * 2);
    m_band.resize(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const Vector2 top = m_screen[i];
        // With the line at row 300, a screen 720 high and the ground's bottom at row 1300, low is
        // 720 and t is 420 / 1000 = 0.42. A point below the screen's edge gets low equal to its
        // own row, which leaves the body no height there.
        const float low = std::min(m_screenBottom, std::max(top.y, screen.y));
        const float depth = m_screenBottom - top.y;
        const float t = depth > 0.0f ? (low - top.y) / depth : 1.0f;
        m_body[2 * i] = {top, groundTop, {}};
        m_body[2 * i + 1] = {{top.x, low}, Mix(groundTop, groundBottom, t), {}};
        m_band[2 * i] = {top, edgeTop, {}};
        m_band[2 * i + 1] = {{top.x, top.y + m_screenBand[i]}, edgeBottom, {}};
    }
    // One triangle strip as indexed pairs: (top i, bottom i, top i+1), (bottom i, bottom i+1,
    // top i+1).
    m_indices.resize((count - 1) * 6);
    // Point i owns vertices 2i (top) and 2i + 1 (bottom) in both lists, so body and band share
    // these indices. OnScreen leaves at least two points, so count - 1 is never zero.
    for (size_t i = 0; i + 1 < count; ++i) {
        const int a = static_cast<int>(2 * i);
        int* out = &m_indices[i * 6];
        out[0] = a, out[1] = a + 1, out[2] = a + 2, out[3] = a + 1, out[4] = a + 3, out[5] = a + 2;
    }
    renderer.DrawGeometry(nullptr, m_body, m_indices);
    if (edgeThickness > 0.0f) renderer.DrawGeometry(nullptr, m_band, m_indices);
}

void TerrainRenderer::CoverBehind(Renderer& renderer, const Camera& camera, ScreenCover& cover) {
    m_onScreen = OnScreen(camera, renderer.screenSize());
    // Set before the early return, so that Draw also reuses the answer that nothing is on screen.
    m_placed = true;
    if (!m_onScreen || !Upright() || groundTop.a < 1.0f || groundBottom.a < 1.0f) return;
    for (int strip = 0; strip < cover.strips(); ++strip) {
        const auto lowest =
            GroundSpans::LowestOver(m_screen, static_cast<float>(cover.StripLeft(strip)),
                                    static_cast<float>(cover.StripRight(strip)));
        // Cover needs a row from which the whole strip is opaque, so the lowest point of the line
        // counts: a line falling from row 400 to 430 within a strip hides it from 430 on.
        if (lowest) cover.Cover(strip, *lowest, m_screenBottom);
    }
}

}  // namespace platform
