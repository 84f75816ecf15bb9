#pragma once

#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/video/drawable.h"
#include "platform/video/ground_spans.h"
#include "platform/video/vertex2d.h"

namespace platform {

/// The filled ground under a surface line: a body from the line down to `bottom` with a
/// vertical colour gradient, and a band of `edgeThickness` metres (square to the line) along
/// it (grass, asphalt). Points are local to the object, listed left to right. Only what is on
/// screen is drawn; SDL's software renderer gets it as flat-colour spans, other renderers as
/// triangles with the gradient in their corners. The ground is opaque: what lies behind it is
/// not drawn.
class TerrainRenderer : public Drawable {
  public:
    /// Local y of the ground's lower edge (metres).
    float bottom = -30.0f;
    Color groundTop = Color::FromHex(0x8a5a34);
    Color groundBottom = Color::FromHex(0x4a2e1b);
    float edgeThickness = 0.4f;
    Color edgeTop = Color::FromHex(0x7ed957);
    Color edgeBottom = Color::FromHex(0x3f9a35);

    void SetPoints(std::vector<Vector2> points);
    const std::vector<Vector2>& points() const { return m_points; }

    void Draw(Renderer& renderer, const Camera& camera) override;
    bool MayCover() const override { return true; }
    void CoverBehind(Renderer& renderer, const Camera& camera, ScreenCover& cover) override;

  private:
    /// The visible stretch of the line in screen pixels, with the band's height under each
    /// point and the screen row of the bottom edge; false when none is on screen.
    bool OnScreen(const Camera& camera, Vector2 screen);
    void VisibleRange(const Camera& camera, Vector2 screen, size_t& first, size_t& last) const;
    void MeasureBand();
    bool Upright() const;
    void DrawTriangles(Renderer& renderer, Vector2 screen);

    std::vector<Vector2> m_points;
    std::vector<float> m_bandDepth;  // the band's height under each point, local metres
    float m_measuredThickness = -1.0f;
    bool m_sortedByX = true;
    // This frame's stretch on screen, worked out by CoverBehind (or Draw) and used by Draw.
    bool m_placed = false;
    bool m_onScreen = false;
    std::vector<Vector2> m_screen;
    std::vector<float> m_screenBand;
    float m_screenBottom = 0.0f;
    GroundSpans m_spans;
    std::vector<Vertex2D> m_body;
    std::vector<Vertex2D> m_band;
    std::vector<int> m_indices;
};

}  // namespace platform
