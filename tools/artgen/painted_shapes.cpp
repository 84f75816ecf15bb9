/*
 * Paints shapes pixel by pixel, mostly from signed distances: negative inside a shape, zero on its
 * edge, positive outside. Coverage turns a distance into an opacity, which gives smooth edges
 * without oversampling. Each painter fills a new Pixels, blending its layers from back to front,
 * and keeps no state between calls. RoundedBox and BoxBorder read the same BoxStyle and must agree
 * on the margins around the face, or the slices would cut through corners or shadow.
 */
#include "painted_shapes.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Clamping lets callers pass a position outside the gradient, as Gem and the glass in Car do, and
// get the end colour.
Color Mix(const Color& a, const Color& b, double t) {
    return a.Mix(b, Clamp01(t));
}

// Signed distance from a point to a rounded rectangle centred at (cx, cy).
double BoxDistance(double x, double y, double cx, double cy, double hw, double hh, double r) {
    // Measured from the inner box left after taking the radius off each side. With hw 10, hh 5 and
    // r 2, a point 13 to the right of the centre gives qx 5 and qy -3, so the result is 5 - 2 = 3.
    const double qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    // The second term matters inside the inner box, where ox and oy are both zero: at the centre
    // of that same box it gives -3 - 2 = -5, the depth to the nearest edge.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

double Coverage(double distance) {
    // The edge is one pixel wide: a distance of -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
    return Clamp01(0.5 - distance);
}

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

// Signed distance from a point to the triangle (x0,y0) (x1,y1) (x2,y2).
double TriangleDistance(double px, double py, const double (&v)[6]) {
    double best = 1e9;
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        const double ax = v[2 * i], ay = v[2 * i + 1];
        // The modulo closes the triangle: for the third edge the indices wrap to 0 and 1.
        const double bx = v[(2 * i + 2) % 6], by = v[(2 * i + 3) % 6];
        const double ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
        // Nearest point on the edge, held between its two ends. The corners must differ, since an
        // edge of no length would divide by zero.
        const double t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
        inside += Cross(ex, ey, wx, wy) > 0 ? 1 : -1;
    }
    // The point is inside when it lies on the same side of all three edges; accepting both signs
    // makes the winding order irrelevant.
    return (inside == 3 || inside == -3) ? -best : best;
}

}  // namespace

PaintedShapes::BoxStyle PaintedShapes::FlatBox(int width, int height, double radius,
                                               const Color& top, const Color& bottom) {
    // Fields not set here keep the defaults of BoxStyle.
    BoxStyle s;
    s.width = width;
    s.height = height;
    s.radius = radius;
    s.top = top;
    s.bottom = bottom;
    return s;
}

Pixels PaintedShapes::RoundedBox(const BoxStyle& s) {
    Pixels p(s.width, s.height);
    const double shadow = s.shadow;
    // Leaves room for the shadow. A 256 by 140 button with shadow 10 gets hw 122 and hh 61.5, so
    // its face spans 6 to 250 across and 1 to 124 down.
    const double hw = s.width * 0.5 - shadow * 0.5 - 1, hh = s.height * 0.5 - shadow * 0.75 - 1;
    // Pins the face one pixel below the top edge, so the spare height all falls underneath, where
    // the shadow drops.
    const double cx = s.width * 0.5, cy = hh + 1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            if (shadow > 0) {
                const double d = BoxDistance(px, py - shadow * 0.6, cx, cy, hw, hh, s.radius);
                // Full strength up to 0.2 of the shadow size inside the shifted edge, gone at 0.8
                // outside it; squaring makes the tail softer.
                const double soft = Clamp01(1 - (d + shadow * 0.2) / shadow);
                p.Blend(x, y, Color::Grey(0, 0.35), soft * soft);
            }
            const double d = BoxDistance(px, py, cx, cy, hw, hh, s.radius);
            const double cover = Coverage(d);
            if (cover <= 0) continue;
            const double t = (py - (cy - hh)) / (2 * hh);
            Color fill = Mix(s.top, s.bottom, t);
            // A white sheen, strongest at the top and gone 45 percent down. It takes the fill's
            // own alpha, so a translucent panel stays translucent.
            if (s.gloss > 0 && t < 0.45)
                fill = Mix(fill, Color::Grey(1, fill.a), s.gloss * (1 - t / 0.45) * 0.6);
            // Solid border near the edge, then a one pixel blend into the fill: with border 5 the
            // blend runs from 4 to 5 pixels deep.
            if (s.border > 0 && d > -s.border)
                fill = Mix(s.borderColor, fill, Clamp01(-d - s.border + 1));
            p.Blend(x, y, fill, cover);
        }
    return p;
}

std::array<double, 4> PaintedShapes::BoxBorder(const BoxStyle& s) {
    // Corner radius plus the margin RoundedBox leaves on that side, plus one spare pixel. Change
    // the two together.
    const double side = s.radius + s.shadow * 0.5 + 2;
    double bottom = s.radius + s.shadow * 1.5 + 2, top = s.radius + 2;
    // A fully round box (a pill, a disc) is all corner: its slices stop two pixels short of
    // each other, the strip that stretches, rather than overlap (a mirrored strip) or meet
    // (nothing left to stretch).
    const double across = std::min(1.0, (s.width - 2) / (2 * side));
    // For the round button, 160 high with radius 80 and shadow 10, bottom 97 and top 82 add up to
    // 179, so both shrink by 158 / 179 and leave two pixels between them.
    const double down = std::min(1.0, (s.height - 2) / (bottom + top));
    bottom *= down;
    top *= down;
    return {side * across, bottom, side * across, top};
}

Pixels PaintedShapes::Circle(int size, const Color& top, const Color& bottom) {
    Pixels p(size, size);
    // One pixel short of the picture's edge, so the soft rim is not cut off.
    const double r = size * 0.5 - 1, c = size * 0.5;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - c, y + 0.5 - c) - r;
            p.Blend(x, y, Mix(top, bottom, (y + 0.5) / size), Coverage(d));
        }
    return p;
}

Pixels PaintedShapes::Coin(int size) {
    Pixels p(size, size);
    const double c = size * 0.5, r = size * 0.5 - 1;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c;
            const double d = std::hypot(dx, dy);
            const double t = (y + 0.5) / size;
            p.Blend(x, y, Mix(Color::Hex(0xb86e00), Color::Hex(0x8a4f00), t), Coverage(d - r));
            p.Blend(x, y, Mix(Color::Hex(0xfff2a8), Color::Hex(0xf5a623), t),
                    Coverage(d - r * 0.86));
            // Taking the absolute value turns a disc into a ring. At size 96, r is 47 and the ring
            // runs from about 26.8 to 31.5 pixels from the centre.
            const double ring = std::abs(d - r * 0.62) - r * 0.05;
            p.Blend(x, y, Color::Hex(0xd98a0b, 0.85), Coverage(ring));
            // A highlight arc on the upper left.
            const double glint = Clamp01(1 - std::hypot(dx + r * 0.35, dy + r * 0.35) / (r * 0.45));
            // The glint reaches past the face towards the rim, so it is multiplied by the face's
            // coverage.
            p.Blend(x, y, Color::Grey(1, 0.55), glint * Coverage(d - r * 0.86));
        }
    return p;
}

Pixels PaintedShapes::Gem(int size) {
    Pixels p(size, size);
    const double c = size * 0.5;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Zero lies on the widest line, where the two parts meet. At size 120 that is row 54,
            // and both formulas give a half width of 54 there.
            const double px = x + 0.5 - c, py = y + 0.5 - c * 0.9;
            // A diamond: flat top crown over a pointed pavilion.
            const double crown = std::max(std::abs(px) - (c * 0.9 + py * 0.6), -py - c * 0.45);
            const double pavilion = std::abs(px) - (c * 0.9) * (1 - py / (c * 1.05));
            // Shifts the right half further along the gradient, which makes it darker and leaves a
            // crease down the middle.
            const double facet = px < 0 ? 0 : 0.35;
            p.Blend(x, y, Mix(Color::Hex(0x9ff3ff), Color::Hex(0x1e8fd6), (y + 0.5) / size + facet),
                    Coverage(py < 0 ? crown : pavilion));
        }
    return p;
}

Pixels PaintedShapes::Hills(int width, int height, const Color& top, const Color& bottom,
                            double seed) {
    Pixels p(width, height);
    for (int x = 0; x < width; ++x) {
        // Whole periods across the width, so the picture tiles without a seam.
        const double u = double(x) / width * 2 * kPi;
        // The waves add up to at most 0.33, so the ground stays between 0.22 and 0.88 of the
        // height. The factors of u must be whole numbers for the two ends to meet.
        const double h = 0.55 + 0.18 * std::sin(u * 2 + seed) + 0.1 * std::sin(u * 5 + seed * 2.3) +
                         0.05 * std::sin(u * 11 + seed * 0.7);
        const double surface = height * (1 - h);
        for (int y = 0; y < height; ++y) {
            // The share of the pixel below the surface: with the surface at 40.25, row 39 gets 0
            // and row 40 gets 0.75.
            const double cover = Clamp01(y + 1 - surface);
            if (cover > 0)
                p.Blend(x, y, Mix(top, bottom, (y - surface) / std::max(1.0, height - surface)),
                        cover);
        }
    }
    return p;
}

Pixels PaintedShapes::Car(int width, int height, const Color& body) {
    Pixels p(width, height);
    const double w = width, h = height;
    // Blue is darkened a little less than red and green, so the shade turns slightly cool.
    const Color dark{body.r * 0.55, body.g * 0.55, body.b * 0.6, body.a};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double cabin =
                BoxDistance(px, py, w * 0.47, h * 0.33, w * 0.24, h * 0.2, h * 0.14);
            const double hull =
                BoxDistance(px, py, w * 0.5, h * 0.55, w * 0.47, h * 0.17, h * 0.12);
            // The smaller of two distances joins the shapes, so cabin and hull blend as one body
            // with no seam.
            p.Blend(x, y, Mix(body, dark, py / h), Coverage(std::min(cabin, hull)));
            const double glass =
                BoxDistance(px, py, w * 0.47, h * 0.34, w * 0.19, h * 0.12, h * 0.08);
            p.Blend(x, y,
                    Mix(Color::Hex(0xcfefff), Color::Hex(0x6fa8c8), (py - h * 0.2) / (h * 0.3)),
                    Coverage(glass));
            for (double wx : {0.22, 0.78}) {
                // Wheel radii depend on the height alone, which keeps them round at any
                // proportion. Their lowest point is 0.74 + 0.2 = 0.94 of the height.
                const double d = std::hypot(px - w * wx, py - h * 0.74);
                p.Blend(x, y, Color::Hex(0x1c1c22), Coverage(d - h * 0.2));
                p.Blend(x, y, Color::Hex(0xb8bcc6), Coverage(d - h * 0.1));
            }
        }
    return p;
}

Pixels PaintedShapes::VideoIcon(int size) {
    Pixels p(size, size);
    const double s = size;
    const double outline = s * 0.05;
    const double lens[6] = {s * 0.6, s * 0.5, s * 0.94, s * 0.28, s * 0.94, s * 0.72};
    auto shape = [&](double px, double py) {
        // The lens points left and its tip lies within the body. Taking 0.02 of the size off its
        // distance grows it and rounds its corners.
        const double body = BoxDistance(px, py, s * 0.37, s * 0.5, s * 0.3, s * 0.22, s * 0.07);
        return std::min(body, TriangleDistance(px, py, lens) - s * 0.02);
    };
    const Color ink = Color::Hex(0x1f2233);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Sampling the shape higher up draws it lower down. Shadow, ink and white must follow
            // in this order, since each covers part of the last.
            p.Blend(x, y, Color::Grey(0, 0.3), Coverage(shape(px, py - s * 0.04) - outline));
            const double d = shape(px, py);
            p.Blend(x, y, ink, Coverage(d - outline));
            p.Blend(x, y, Mix(palette::kWhite, Color::Hex(0xdfe4ef), py / s), Coverage(d));
            // The reel on the body, in the outline's colour.
            p.Blend(x, y, ink, Coverage(std::hypot(px - s * 0.37, py - s * 0.5) - s * 0.09));
        }
    return p;
}

Pixels PaintedShapes::CloseIcon(int size) {
    Pixels p = Circle(size, Color::Hex(0x30364a, 0.92), Color::Hex(0x12151f, 0.92));
    const double c = size * 0.5, arm = size * 0.24, half = size * 0.045;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = x + 0.5 - c, v = y + 0.5 - c;
            // Distance to the two diagonals, limited to the arms' length.
            const double along1 = (u + v) * 0.70710678, across1 = (u - v) * 0.70710678;
            // In axes turned by 45 degrees each arm is a plain rectangle, and the second swaps the
            // two axes. At size 128 an arm is about 61 long and 11.5 thick.
            const double d1 = std::max(std::abs(across1) - half, std::abs(along1) - arm);
            const double d2 = std::max(std::abs(along1) - half, std::abs(across1) - arm);
            p.Blend(x, y, palette::kWhite, Clamp01(0.5 - std::min(d1, d2)));
        }
    return p;
}

}  // namespace artgen
