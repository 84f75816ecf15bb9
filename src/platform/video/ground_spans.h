#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/video/rect.h"

namespace platform {

/// The ground under a surface line cut into flat-colour shapes for a renderer that fills them
/// itself (SDL's software renderer fills a triangle by testing every pixel of its bounding box
/// and blends a colour per pixel): its body, shading from the line down to its bottom edge, and
/// a band along the line, each as shades one or two colour levels apart, every shade a list of
/// row spans and rectangles clipped to the screen. Within each piece of the line the shades'
/// borders are straight, so a piece fills as a rectangle between its slanted top and bottom
/// rows.
class GroundSpans {
  public:
    /// Channel levels one shade spans: a shade stays within a level of the true gradient.
    static constexpr int kLevelsPerShade = 2;

    struct Shade {
        Color color;
        std::vector<PixelRect> rects;
    };

    /// The shades from `top` to `bottom` colours (kept while the colours stay the same).
    void SetColors(Color bodyTop, Color bodyBottom, Color bandTop, Color bandBottom);
    /// Works this frame's spans out: `surface` in screen pixels, left to right; `band` the
    /// band's height under each point; `bottom` the screen row of the lower edge.
    void Build(std::span<const Vector2> surface, std::span<const float> band, float bottom,
               Vector2 screen);
    /// In drawing order: the body's shades, then the band's over them.
    const std::vector<Shade>& body() const { return m_body; }
    const std::vector<Shade>& band() const { return m_band; }
    /// The lowest screen row the line reaches over the columns [x0, x1): from there down the
    /// ground hides everything. Null when the line does not span those columns.
    static std::optional<float> LowestOver(std::span<const Vector2> surface, float x0, float x1);

  private:
    static std::vector<Shade> Shades(Color from, Color to);
    void Piece(Vector2 a, Vector2 b, float bandA, float bandB, float bottom, int width, int rows);
    /// The pixels of columns [c0, c1) between two lines given at the first and last column's
    /// centre: `tA`..`tB` above, `uA`..`uB` below.
    static void Fill(int c0, int c1, float tA, float tB, float uA, float uB, int rows,
                     std::vector<PixelRect>& out);

    Color m_colors[4];
    bool m_colored = false;
    std::vector<Shade> m_body, m_band;
};

}  // namespace platform
