/*
 * Composites colours into a straight-alpha buffer and converts it to Cairo's premultiplied format
 * at the end. Stamp goes through Blend for each pixel, so pictures share its clipping and mixing
 * rules.
 */
#include "pixels.h"

#include <cmath>
#include <cstdint>

namespace artgen {

namespace {

std::uint32_t Byte(double v) {
    return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

Pixels::Pixels(int width, int height)
    : m_width(width), m_height(height), m_pixels(size_t(width) * height, Color{0, 0, 0, 0}) {}

void Pixels::Blend(int x, int y, const Color& c, double cover) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const double a = std::clamp(c.a * cover, 0.0, 1.0);
    if (a <= 0) return;
    Color& d = m_pixels[Index(x, y)];
    // Dividing by the resulting alpha keeps colours unpremultiplied: white at cover 0.5 over an
    // empty pixel stays white with alpha 0.5 instead of turning grey.
    const double outA = a + d.a * (1 - a);
    auto channel = [&](double s, double t) {
        return outA > 0 ? (s * a + t * d.a * (1 - a)) / outA : 0.0;
    };
    d = {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), outA};
}

void Pixels::Stamp(const Pixels& picture, int x, int y) {
    for (int py = 0; py < picture.height(); ++py)
        for (int px = 0; px < picture.width(); ++px) Blend(x + px, y + py, picture.Get(px, py), 1);
}

void Pixels::CopyTo(Canvas& canvas) const {
    cairo_surface_t* surface = canvas.surface();
    // Direct access needs a flush before and mark_dirty after, or Cairo may work with stale
    // contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < m_height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < m_width; ++x) {
            const Color& c = Get(x, y);
            // Alpha takes the word's top byte; half-transparent white becomes 0x80808080.
            row[x] =
                Byte(c.a) << 24 | Byte(c.r * c.a) << 16 | Byte(c.g * c.a) << 8 | Byte(c.b * c.a);
        }
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace artgen
