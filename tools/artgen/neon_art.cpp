#include "neon_art.h"

#include "asset_writer.h"
#include "canvas.h"

namespace artgen {

void NeonArt::Draw(cairo_t* cr) const {
    // A round falloff squashed into a wide ellipse: light spreading along the ground, fading
    // out well before the picture's edges so no border shows when it is tinted.
    const double rx = kWidth * 0.5, ry = kHeight * 0.5;
    cairo_save(cr);
    cairo_translate(cr, rx, ry);
    cairo_scale(cr, 1.0, ry / rx);
    cairo_pattern_t* glow = cairo_pattern_create_radial(0, 0, 0, 0, 0, rx);
    cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 0.75, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 0, 0, rx, 0, 2 * 3.14159265358979);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_restore(cr);
}

void NeonArt::Generate(AssetWriter& out) const {
    Canvas glow(kWidth, kHeight);
    Draw(glow.cr());
    out.Save(glow, "cars/neon_glow.png");
}

}  // namespace artgen
