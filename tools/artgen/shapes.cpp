/*
 * Wraps Cairo in small path, fill, stroke and text helpers that work on the context's current path
 * and source. A caller builds a path, fills and outlines it in either order, then clears it, since
 * those helpers preserve it. Gloss, SoftShadow and CentredText differ: they discard whatever path
 * is current and leave none behind, because Cairo's save and restore do not cover the path.
 */
#include "shapes.h"

#include <cmath>
#include <string>

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

void AddStop(cairo_pattern_t* p, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

// Takes over the caller's reference to the pattern and releases it; the context holds its own
// while the pattern is its source.
void FillWith(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}
}  // namespace

void SetColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is capped at half the shorter side so that the corners cannot overlap: a 10 by 4
    // box with radius 5 gets 2 and becomes a pill. Cairo adds the straight sides between the arcs.
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The scale is undone before anyone strokes the path, so the outline keeps an even width. Both
    // radii must be non-zero, as Cairo rejects a scale of 0.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
}

void Polygon(cairo_t* cr, const std::vector<Point>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
    cairo_close_path(cr);
}

void SmoothClosed(cairo_t* cr, const std::vector<Point>& points) {
    const size_t n = points.size();
    if (n < 3) return Polygon(cr, points);
    // Indices wrap around the ring. For i = 0, i - 1 overflows the unsigned type, and adding n
    // brings it back to n - 1, the last point.
    auto at = [&](size_t i) { return points[(i + n) % n]; };
    auto same = [](Point a, Point b) { return a.x == b.x && a.y == b.y; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 0; i < n; ++i) {
        const Point p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // A doubled point makes a segment of no length; it is skipped, and its neighbours do the
        // work of forming the corner.
        if (same(p1, p2)) continue;
        // A doubled point has no tangent through it: the curve arrives and leaves straight.
        const Point t1 = same(p0, p1) ? Point{} : Point{(p2.x - p0.x) / 6, (p2.y - p0.y) / 6};
        const Point t2 = same(p2, p3) ? Point{} : Point{(p3.x - p1.x) / 6, (p3.y - p1.y) / 6};
        // A sixth of the distance between the neighbours turns Catmull-Rom into Bezier controls:
        // with p0 (0, 0), p1 (6, 0) and p2 (12, 6), the first control is p1 + (2, 1) = (8, 1).
        cairo_curve_to(cr, p1.x + t1.x, p1.y + t1.y, p2.x - t2.x, p2.y - t2.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int tips) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < tips * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Starts straight up and alternates outer and inner corners; five tips give ten corners 36
        // degrees apart.
        const double a = -kPi / 2 + i * kPi / tips;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void FillColor(cairo_t* cr, const Color& c) {
    SetColor(cr, c);
    cairo_fill_preserve(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    AddStop(p, 0, top);
    AddStop(p, 1, bottom);
    FillWith(cr, p);
}

void FillLinear(cairo_t* cr, Point from, Point to, const std::vector<Color>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    for (size_t i = 0; i < stops.size(); ++i) {
        // Three colours land at 0, 0.5 and 1. A single colour is placed at 0 to avoid dividing
        // zero by zero.
        AddStop(p, stops.size() == 1 ? 0 : double(i) / double(stops.size() - 1), stops[i]);
    }
    FillWith(cr, p);
}

void FillStops(cairo_t* cr, Point from, Point to, const std::vector<Stop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
    for (const Stop& s : stops) AddStop(p, s.offset, s.color);
    FillWith(cr, p);
}

void FillRadial(cairo_t* cr, Point centre, double radius, const Color& inner, const Color& outer) {
    cairo_pattern_t* p =
        cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    AddStop(p, 0, inner);
    AddStop(p, 1, outer);
    FillWith(cr, p);
}

void FillShaded(cairo_t* cr, double y0, double y1, const Color& base) {
    FillLinear(cr, {0, y0}, {0, y1}, {base.Lighter(0.28), base, base.Darker(0.22)});
}

void Outline(cairo_t* cr, const Color& c, double width) {
    SetColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

void Gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double strength) {
    cairo_save(cr);
    cairo_new_path(cr);
    const double inset = std::max(2.0, h * 0.07);
    RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h * 0.46, radius * 0.8);
    FillVertical(cr, y, y + h * 0.5, Color::Grey(1, 0.55 * strength), Color::Grey(1, 0.04));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double alpha) {
    cairo_save(cr);
    cairo_new_path(cr);
    constexpr int kLayers = 8;
    // Layers go from the largest to the smallest and overlap, so darkness builds up towards the
    // box. With alpha 0.4 each adds 0.05, and where all eight overlap the result is about 0.34, a
    // little under alpha.
    for (int i = kLayers; i >= 1; --i) {
        const double grow = spread * i / kLayers;
        RoundedRect(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, radius + grow);
        SetColor(cr, Color::Grey(0, alpha / kLayers));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, double size,
                 const Color& fill, const Color& outline, double outlineWidth) {
    // Cairo needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // The bearings shift the origin so that the inked box, not the baseline or advance, is
    // centred; text with and without descenders therefore sits on different baselines.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    // The outline goes first and the fill covers its inner half, so about half of outlineWidth
    // stays visible around the letters.
    if (outlineWidth > 0) Outline(cr, outline, outlineWidth);
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace artgen
