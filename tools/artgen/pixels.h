#pragma once

#include <vector>

#include "canvas.h"
#include "color.h"

namespace artgen {

/// A straight-alpha picture painted pixel by pixel from distance fields (the flat UI boxes,
/// the small icons and the house ads), copied onto a Canvas to be saved.
class Pixels {
  public:
    Pixels(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Color Get(int x, int y) const { return m_pixels[Index(x, y)]; }
    /// Source-over of `color` at coverage `cover` (0..1); pixels outside are ignored.
    void Blend(int x, int y, const Color& color, double cover);
    /// Source-over of a whole picture with its top-left corner at (x, y).
    void Stamp(const Pixels& picture, int x, int y);
    /// Writes the picture into `canvas` (same size), premultiplied as Cairo keeps it.
    void CopyTo(Canvas& canvas) const;

  private:
    int Index(int x, int y) const { return y * m_width + x; }

    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
};

}  // namespace artgen
