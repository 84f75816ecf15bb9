/*
 * Draws ground as two triangle strips, a body down to the lower edge and a band along the surface.
 * SetPoints stores the line, notes whether it is sorted by x and precomputes the band's lower
 * line. Draw then picks the visible span of points, converts it to screen vertices and sends both
 * strips with one shared index list. The vertex and index vectors are members, so their storage is
 * reused from frame to frame.
 */
#include "platform/video/terrain_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"

namespace platform {

void TerrainRenderer::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    m_sortedByX = std::is_sorted(m_points.begin(), m_points.end(),
                                 [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
    // The offsets are built with the current edgeThickness, so set it before calling SetPoints.
    BuildEdgeOffsets();
}

void TerrainRenderer::BuildEdgeOffsets() {
    // The band follows the surface: each point moves inwards along the mean of its two
    // segment normals, so slopes keep an even band instead of a vertical smear.
    m_edgeInner.resize(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i) {
        Vector2 before = i > 0 ? m_points[i] - m_points[i - 1] : Vector2{};
        Vector2 after = i + 1 < m_points.size() ? m_points[i + 1] - m_points[i] : Vector2{};
        Vector2 tangent = (before.normalized() + after.normalized()).normalized();
        // A quarter turn to the left makes the upward normal for points listed left to right: (1,
        // 0) becomes (0, 1).
        Vector2 up = tangent.sqrMagnitude() > 0 ? Vector2{-tangent.y, tangent.x} : Vector2::up();
        m_edgeInner[i] = m_points[i] - up * edgeThickness;
    }
}

void TerrainRenderer::VisibleRange(const Camera& camera, Vector2 screen, size_t& first,
                                   size_t& last) const {
    // The full range stands when culling does not apply. Draw has checked for two points, so
    // size() - 1 cannot wrap.
    first = 0;
    last = m_points.size() - 1;
    const Transform& t = transform();
    // Cull by x only where local x maps straight onto world x (no rotation, positive scale).
    if (!m_sortedByX || t.rotation() != 0.0f || t.lossyScale().x <= 0.0f) return;
    const Rect view = camera.ViewRect(screen);
    const float left = t.InverseTransformPoint({view.x, 0}).x,
                right = t.InverseTransformPoint({view.xMax(), 0}).x;
    auto lo = std::lower_bound(m_points.begin(), m_points.end(), left,
                               [](const Vector2& p, float x) { return p.x < x; });
    auto hi = std::upper_bound(m_points.begin(), m_points.end(), right,
                               [](float x, const Vector2& p) { return x < p.x; });
    // One point beyond each side is kept so that segments crossing the view's edge are still
    // drawn: with x at 0, 10, 20, 30, 40 and a view from 12 to 27, first is 1 and last is 3. A
    // view wholly beside the line gives first equal to last, and Draw stops.
    first = static_cast<size_t>(std::max<std::ptrdiff_t>(0, lo - m_points.begin() - 1));
    last = static_cast<size_t>(std::min<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(m_points.size()) - 1, hi - m_points.begin()));
}

void TerrainRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (m_points.size() < 2) return;
    if (m_edgeInner.size() != m_points.size()) BuildEdgeOffsets();
    const Vector2 screen = renderer.screenSize();
    size_t first = 0, last = 0;
    VisibleRange(camera, screen, first, last);
    if (last <= first) return;
    const Transform& t = transform();
    auto toScreen = [&](Vector2 local) {
        return camera.WorldToScreen(t.TransformPoint(local), screen);
    };
    const size_t count = last - first + 1;
    m_body.resize(count * 2);
    m_band.resize(count * 2);
    for (size_t i = 0; i < count; ++i) {
        const Vector2 p = m_points[first + i];
        // In both strips even vertices form the upper line and odd ones the lower, which lets one
        // index list serve both.
        m_body[2 * i] = {toScreen(p), groundTop, {}};
        m_body[2 * i + 1] = {toScreen({p.x, bottom}), groundBottom, {}};
        m_band[2 * i] = {m_body[2 * i].position, edgeTop, {}};
        m_band[2 * i + 1] = {toScreen(m_edgeInner[first + i]), edgeBottom, {}};
    }
    // One triangle strip as indexed pairs: (top i, bottom i, top i+1), (bottom i, bottom i+1, top
    // i+1).
    m_indices.resize((count - 1) * 6);
    // Three points give 12 indices: 0, 1, 2, 1, 3, 2, then 2, 3, 4, 3, 5, 4.
    for (size_t i = 0; i + 1 < count; ++i) {
        const int a = static_cast<int>(2 * i);
        int* out = &m_indices[i * 6];
        out[0] = a, out[1] = a + 1, out[2] = a + 2, out[3] = a + 1, out[4] = a + 3, out[5] = a + 2;
    }
    renderer.DrawGeometry(nullptr, m_body, m_indices);
    // The band goes second so that it covers the top of the body.
    if (edgeThickness > 0.0f) renderer.DrawGeometry(nullptr, m_band, m_indices);
}

}  // namespace platform
