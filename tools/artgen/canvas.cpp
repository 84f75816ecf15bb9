/*
 * Wraps one cairo ARGB32 image and its drawing context, and adds work on raw pixels. Callers draw
 * through the context; methods that read or write the pixel memory flush the surface first, and
 * the one that edits it marks it dirty afterwards so cairo sees the change. Pixels are 32-bit
 * words with alpha in the top byte and colours premultiplied by it.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace artgen {

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {
    // Cairo does not return null on failure; a bad size or lack of memory shows in the surface
    // status.
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " picture");
    }
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

PixelRect Canvas::OpaqueBounds(int threshold) const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    int minX = m_width, minY = m_height, maxX = -1, maxY = -1;
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            // The comparison is strict, so threshold 0 keeps a pixel of alpha 1 and drops one of
            // alpha 0.
            if (static_cast<int>(row[x] >> 24) > threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // No pixel passed, so the result is a zero-sized rectangle for which IsEmpty() holds.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void Canvas::CopyTo(Canvas& target, const PixelRect& rect) const {
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // SOURCE replaces the target's pixels, alpha included, instead of blending over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, m_surface, -rect.x, -rect.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Canvas::Tint(const Color& tint) {
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // Premultiplied channels stay valid when each is scaled by at most the alpha factor.
    const double f[4] = {tint.b * tint.a, tint.g * tint.a, tint.r * tint.a, tint.a};
    for (int y = 0; y < m_height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                // Byte 0 is blue, 1 green, 2 red and 3 alpha, the order of f. Adding 0.5 rounds to
                // nearest: 101 * 0.5 = 50.5 becomes 51.
                const double v = double((row[x] >> (8 * c)) & 0xff) * f[c];
                out |= std::uint32_t(std::min(255.0, v + 0.5)) << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(m_surface);
}

void Canvas::SavePng(const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    cairo_surface_flush(m_surface);
    if (cairo_surface_write_to_png(m_surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace artgen
