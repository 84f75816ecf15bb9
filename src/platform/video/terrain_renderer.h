#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/video/drawable.h"
#include "platform/video/vertex2d.h"

namespace platform {

/// The filled ground under a surface line: a body from the line down to `bottom` with a
/// vertical colour gradient, and a band of `edgeThickness` metres along the line (grass,
/// asphalt). Points are local to the object, listed left to right.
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

  private:
    void VisibleRange(const Camera& camera, Vector2 screen, size_t& first, size_t& last) const;
    void BuildEdgeOffsets();

    std::vector<Vector2> m_points;
    std::vector<Vector2> m_edgeInner;  // the band's lower line, local
    bool m_sortedByX = true;
    std::vector<Vertex2D> m_body;
    std::vector<Vertex2D> m_band;
    std::vector<int> m_indices;
};

}  // namespace platform
