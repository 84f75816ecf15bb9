#pragma once

#include <cairo.h>

#include <string_view>
#include <vector>

#include "color.h"

/// Drawing helpers shared by every picture family: paths, gradients, outlines, highlights, text.
/// Path builders add to the current path; Fill/Stroke helpers keep the path unless told otherwise.
namespace artgen {

struct Point {
    double x = 0, y = 0;
};

void SetColor(cairo_t* cr, const Color& c);

// Paths.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Circle(cairo_t* cr, double cx, double cy, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Polygon(cairo_t* cr, const std::vector<Point>& points);
/// A closed smooth curve through `points` (Catmull-Rom). Points listed twice in a row make a
/// corner there.
void SmoothClosed(cairo_t* cr, const std::vector<Point>& points);
/// A regular star with `tips` points.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int tips);

// Fills of the current path; the path is kept.
void FillColor(cairo_t* cr, const Color& c);
/// Vertical gradient from `top` at y0 to `bottom` at y1.
void FillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
/// Gradient along a line with evenly spaced colour stops.
void FillLinear(cairo_t* cr, Point from, Point to, const std::vector<Color>& stops);
/// A colour stop at `offset` (0..1) along a gradient.
struct Stop {
    double offset;
    Color color;
};
void FillStops(cairo_t* cr, Point from, Point to, const std::vector<Stop>& stops);
void FillRadial(cairo_t* cr, Point centre, double radius, const Color& inner, const Color& outer);
/// The house style for a solid shape: a soft top-to-bottom shade of `base` over y0..y1.
void FillShaded(cairo_t* cr, double y0, double y1, const Color& base);
/// Strokes the current path with round joins; the path is kept.
void Outline(cairo_t* cr, const Color& c, double width);

/// A glossy highlight over the top part of a rounded box.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double strength);
/// A soft shadow under a rounded box, built from stacked translucent layers.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double spread,
                double alpha);

/// Bold DejaVu text centred on (cx, cy) with an optional outline (width 0: none).
void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, double size,
                 const Color& fill, const Color& outline, double outlineWidth);

}  // namespace artgen
