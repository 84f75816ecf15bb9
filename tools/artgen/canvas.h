#pragma once

#include <cairo.h>

#include <filesystem>

#include "color.h"

namespace artgen {

/// Pixel bounds of a picture's visible part.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/// One ARGB picture with its drawing context. Owns both; not copyable.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    /// Smallest rectangle holding every pixel whose alpha is above `threshold` (0..255).
    PixelRect OpaqueBounds(int threshold = 0) const;
    /// Copies `rect` of this picture onto `target` at its origin.
    void CopyTo(Canvas& target, const PixelRect& rect) const;
    /// Multiplies every pixel by `tint`, as a sprite renderer's tint colour does.
    void Tint(const Color& tint);
    /// Writes the picture as PNG, creating missing folders; throws on failure.
    void SavePng(const std::filesystem::path& file) const;

  private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

}  // namespace artgen
