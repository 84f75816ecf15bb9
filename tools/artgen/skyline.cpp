/*
 * Turns proportions into cairo paths and fills them as flat silhouettes, with sizes given as
 * fractions of one height, width or radius and measured upwards from a ground line. The building
 * blocks add overlapping shapes to the current path, and a closing cairo_fill paints their union
 * in the caller's source colour and empties the path. Anything a caller leaves in the path is
 * therefore painted along with the next piece. Street fronts and water ripples take their sizes
 * from a shared Dice, so the order of those calls decides the picture. Water is the exception on
 * colour: it sets its own gradient and highlight colours.
 */
#include "skyline.h"

#include <cmath>

namespace artgen::skyline {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Takes two corners instead of a size. Passing x0 greater than x1 gives a negative width, which
// traces the rectangle the other way round; Mausoleum relies on that to cut holes.
void Rect(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
}
}  // namespace

// The callback runs three times, so it must not roll dice itself, or the copies would differ and
// the seam would show. With width 1000, a shape from 980 to 1020 also appears at -20 to 20. A path
// is not part of the state that cairo_restore brings back, so a callback may just add shapes and
// leave the fill until after the call, as Water does.
void Wrapped(cairo_t* cr, double width, const std::function<void()>& draw) {
    for (double dx : {-width, 0.0, width}) {
        cairo_save(cr);
        cairo_translate(cr, dx, 0);
        draw();
        cairo_restore(cr);
    }
}

// The waves are subtracted because y grows downwards, so a positive sum raises the hill. With base
// 100 and one wave of 1 cycle, amplitude 10 and phase 0, x = width / 4 gives sin = 1 and y = 90.
// Whole cycles make the heights at x = 0 and x = width agree.
double RidgeY(double x, double width, double base, const std::vector<Wave>& waves) {
    double y = base;
    for (const Wave& w : waves)
        y -= w.amplitude * std::sin(2 * kPi * w.cycles * x / width + w.phase);
    return y;
}

void Ridge(cairo_t* cr, double width, double bottom, double base, const std::vector<Wave>& waves) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, bottom);
    // 257 points make 256 segments, and the inclusive end puts the last point exactly at x =
    // width. A wave of 32 cycles still gets 8 segments per period.
    for (int i = 0; i <= 256; ++i) {
        const double x = width * i / 256;
        cairo_line_to(cr, x, RidgeY(x, width, base, waves));
    }
    cairo_line_to(cr, width, bottom);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The parts overlap on purpose, so no gap opens between them. Under cairo's default winding rule
// overlaps merge only if the outlines run the same way round, so the cap's points go left, tip,
// right, matching Rect.
void Minaret(cairo_t* cr, double x, double ground, double h, double w) {
    Rect(cr, x - w / 2, ground - h * 0.78, x + w / 2, ground);
    // Balconies, the narrower upper shaft, and the pencil cap with its finial.
    for (double at : {0.5, 0.7})
        Rect(cr, x - w * 0.85, ground - h * at - h * 0.03, x + w * 0.85, ground - h * at);
    Rect(cr, x - w * 0.38, ground - h * 0.84, x + w * 0.38, ground - h * 0.7);
    Polygon(cr, {{x - w * 0.5, ground - h * 0.84},
                 {x, ground - h * 0.98},
                 {x + w * 0.5, ground - h * 0.84}});
    // A fixed 2 units wide whatever the height. For h = 100 it starts 97 above the ground, inside
    // the cap whose tip is at 98, and ends at 100.
    Rect(cr, x - 1, ground - h, x + 1, ground - h * 0.97);
    cairo_fill(cr);
}

void Dome(cairo_t* cr, double cx, double base, double r) {
    Rect(cr, cx - r * 0.9, base - r * 0.25, cx + r * 0.9, base);
    // Without a new sub-path the arc would be joined by a line to the drum's rectangle.
    cairo_new_sub_path(cr);
    // The scale squashes only the arc's points as they are added; the path keeps them after the
    // restore. The shell tops out at 0.24 + 0.92 = 1.16 r above the base, so the spike starting at
    // 1.1 r is rooted in it.
    cairo_save(cr);
    cairo_translate(cr, cx, base - r * 0.24);
    cairo_scale(cr, 1, 0.92);
    cairo_arc(cr, 0, 0, r, kPi, 2 * kPi);
    cairo_restore(cr);
    cairo_close_path(cr);
    Rect(cr, cx - 1.5, base - r * 1.32, cx + 1.5, base - r * 1.1);
    Circle(cr, cx, base - r * 1.34, 3);
    cairo_fill(cr);
}

void Mosque(cairo_t* cr, double cx, double ground, double s, int minarets) {
    const double top = ground - s * 0.5;
    // The hall stays in the path until the first Dome fills it together with its own shapes. The
    // raised block below the main dome is painted by that dome in the same way.
    Rect(cr, cx - s * 1.2, top, cx + s * 1.2, ground);
    Dome(cr, cx - s * 0.95, top, s * 0.18);
    Dome(cr, cx + s * 0.95, top, s * 0.18);
    Dome(cr, cx - s * 0.55, top, s * 0.36);
    Dome(cr, cx + s * 0.55, top, s * 0.36);
    Rect(cr, cx - s * 0.6, top - s * 0.2, cx + s * 0.6, top);
    Dome(cr, cx, top - s * 0.18, s * 0.6);
    // Offsets come in right and left pairs from the inside out, so an even count is symmetrical
    // and an odd one leaves its last tower without a partner.
    const double near[] = {1.35, -1.35, 1.8, -1.8, 2.2, -2.2};
    // Counts above six are cut to the table's length. For s = 100 and four minarets, two of height
    // 230 stand at 135 either side of the centre and two of height 200 at 180.
    for (int i = 0; i < minarets && i < 6; ++i) {
        const double height = s * (i < 2 ? 2.3 : i < 4 ? 2.0 : 1.7);
        Minaret(cr, cx + s * near[i], ground, height, s * 0.09);
    }
    cairo_fill(cr);
}

// Widths derive from minH, which must be above zero, since w alone moves x towards x1.
void Blocks(cairo_t* cr, double x0, double x1, double ground, double minH, double maxH,
            Dice& dice) {
    for (double x = x0; x < x1;) {
        const double w = dice.Next(minH * 0.6, minH * 1.6);
        // The width is rolled before the height; swapping the two changes every later block for
        // the same seed. The last block is clipped: with x1 = 100, x = 90 and w = 30 it is drawn
        // from 90 to 100, and x = 120 ends the loop.
        Rect(cr, x, ground - dice.Next(minH, maxH), std::min(x1, x + w), ground);
        x += w;
    }
    cairo_fill(cr);
}

void PitchedHouses(cairo_t* cr, double x0, double x1, double ground, double s, Dice& dice) {
    for (double x = x0; x < x1;) {
        const double w = dice.Next(s * 0.8, s * 1.5), h = dice.Next(s * 0.6, s * 1.4);
        // The roof peak is centred on the clipped width, so a cut-off last house keeps an even
        // gable.
        const double right = std::min(x1, x + w);
        Polygon(cr, {{x, ground},
                     {x, ground - h},
                     {(x + right) / 2, ground - h - s * 0.35},
                     {right, ground - h},
                     {right, ground}});
        x += w + dice.Next(0, s * 0.2);
    }
    cairo_fill(cr);
}

void StoneBridge(cairo_t* cr, double x0, double x1, double deck, double water, int arches) {
    // Each opening runs the other way round from the span, so it stays a hole.
    cairo_new_sub_path(cr);
    Rect(cr, x0, deck, x1, water);
    const double span = (x1 - x0) / arches;
    // An opening takes 0.76 of its span and the pier the rest: 400 units with 4 arches give span
    // 100, r = 38, openings of 76 and piers of 24 between them.
    const double r = span * 0.38;
    for (int i = 0; i < arches; ++i) {
        const double cx = x0 + span * (i + 0.5);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + r, water);
        cairo_line_to(cr, cx + r, water - (water - deck) * 0.3);
        // The negative arc goes from the right springing over the top to the left. Its crown
        // stands 0.3 of the deck height plus r above the water, so r has to stay below 0.7 of that
        // height to keep under the deck.
        cairo_arc_negative(cr, cx, water - (water - deck) * 0.3, r, 0, kPi);
        cairo_line_to(cr, cx - r, water);
        cairo_close_path(cr);
    }
    Rect(cr, x0 - 6, deck - 8, x1 + 6, deck);  // parapet
    cairo_fill(cr);
}

void SuspensionBridge(cairo_t* cr, double x0, double x1, double deck, double th) {
    const double len = x1 - x0;
    Rect(cr, x0, deck, x1, deck + 8);
    const double t0 = x0 + len * 0.18, t1 = x1 - len * 0.18;
    for (double tx : {t0, t1}) {
        // Each tower is two legs 5 wide with a gap of 4, tied by three crossbars and running 60
        // below the deck line.
        Rect(cr, tx - 7, deck - th, tx - 2, deck + 60);
        Rect(cr, tx + 2, deck - th, tx + 7, deck + 60);
        for (double at : {0.3, 0.65, 0.97})
            Rect(cr, tx - 7, deck - th * at, tx + 7, deck - th * at + 5);
    }
    // Main cables as thin closed strokes: sag between the towers, fall to the anchorages.
    auto cable = [&](double ax, double ay, double bx, double by, double sag) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, ax, ay);
        cairo_curve_to(cr, ax + (bx - ax) * 0.3, ay + sag, bx - (bx - ax) * 0.3, by + sag, bx, by);
        cairo_line_to(cr, bx, by + 2.5);
        // The way back uses the same control points in reverse order, 2.5 lower, so the cable has
        // an even vertical thickness.
        cairo_curve_to(cr, bx - (bx - ax) * 0.3, by + sag + 2.5, ax + (bx - ax) * 0.3,
                       ay + sag + 2.5, ax, ay + 2.5);
        cairo_close_path(cr);
    };
    const double top = deck - th;
    // Sag moves the control points, and the curve's middle drops only 0.75 of it. For th = 100 the
    // sag of 115 puts the lowest point 86.25 below the tower tops, 13.75 above the deck.
    cable(t0, top, t1, top, th * 1.15);
    cable(x0, deck, t0, top, th * 0.15);
    cable(t1, top, x1, deck, th * 0.15);
    for (double x = t0 + 12; x < t1 - 6; x += 14) {
        const double t = (x - t0) / (t1 - t0);
        // The factor 0.75 * 4 * t * (1 - t) is the curve's own height formula with t taken
        // straight from x. The control points sit at 0.3 and 0.7 instead of thirds, so x is not
        // quite linear in t and the match is close, not exact.
        const double y = top + th * 1.15 * 0.75 * 4 * t * (1 - t);  // near the cable's sag
        Rect(cr, x - 0.8, y, x + 0.8, deck);
    }
    cairo_fill(cr);
}

void RoundTower(cairo_t* cr, double cx, double ground, double h, double w) {
    Rect(cr, cx - w / 2, ground - h * 0.72, cx + w / 2, ground);
    Rect(cr, cx - w * 0.6, ground - h * 0.74, cx + w * 0.6, ground - h * 0.7);
    Rect(cr, cx - w * 0.46, ground - h * 0.8, cx + w * 0.46, ground - h * 0.72);
    Polygon(cr, {{cx - w * 0.55, ground - h * 0.8},
                 {cx, ground - h * 0.99},
                 {cx + w * 0.55, ground - h * 0.8}});
    Rect(cr, cx - 1, ground - h, cx + 1, ground - h * 0.97);
    cairo_fill(cr);
}

void Castle(cairo_t* cr, double cx, double ground, double s) {
    Rect(cr, cx - s, ground - s * 0.45, cx + s, ground);
    for (int i = 0; i < 12; ++i) {
        // Twelve merlons of 0.09 s stand s / 6 apart. The last one ends at 0.923 s, and the
        // right-hand tower, which spans 0.84 s to 1.06 s, covers the rest.
        const double x = cx - s + i * (2 * s / 12);
        Rect(cr, x, ground - s * 0.53, x + s * 0.09, ground - s * 0.45);
    }
    // Each pair is an offset from the centre and a height, both in units of s. The flagpole below
    // repeats the 0.1 and 1.05 of the tallest tower, so change them together.
    const double towers[][2] = {{-0.95, 0.7}, {-0.45, 0.85}, {0.1, 1.05}, {0.6, 0.8}, {0.95, 0.65}};
    for (const auto& t : towers) {
        const double x = cx + s * t[0], h = s * t[1], w = s * 0.22;
        Rect(cr, x - w / 2, ground - h, x + w / 2, ground);
        for (int k = 0; k < 3; ++k)
            Rect(cr, x - w / 2 + k * w * 0.4, ground - h - s * 0.07,
                 x - w / 2 + k * w * 0.4 + w * 0.2, ground - h);
    }
    // Flag on the keep.
    Rect(cr, cx + s * 0.1 - 1.5, ground - s * 1.45, cx + s * 0.1 + 1.5, ground - s * 1.05);
    Polygon(cr, {{cx + s * 0.1, ground - s * 1.45},
                 {cx + s * 0.4, ground - s * 1.37},
                 {cx + s * 0.1, ground - s * 1.29}});
    cairo_fill(cr);
}

void Mausoleum(cairo_t* cr, double cx, double ground, double s) {
    // Stepped platform, then a hall ringed by square columns under a flat, deep cornice.
    Rect(cr, cx - s * 1.6, ground - s * 0.12, cx + s * 1.6, ground);
    Rect(cr, cx - s * 1.3, ground - s * 0.24, cx + s * 1.3, ground - s * 0.12);
    cairo_new_sub_path(cr);
    Rect(cr, cx - s, ground - s * 0.9, cx + s, ground - s * 0.24);
    for (int i = 0; i < 10; ++i) {  // gaps between columns: drawn the other way round, holes
        // A step of 0.19 s with a hole of 0.08 s leaves columns of 0.11 s. The last hole ends at
        // 0.89 s, within the hall; outside it a reversed rectangle would be painted solid.
        const double x = cx - s * 0.9 + i * s * 0.19;
        Rect(cr, x + s * 0.08, ground - s * 0.72, x, ground - s * 0.3);
    }
    Rect(cr, cx - s * 1.08, ground - s * 1.0, cx + s * 1.08, ground - s * 0.88);
    Rect(cr, cx - s * 0.9, ground - s * 1.06, cx + s * 0.9, ground - s);
    cairo_fill(cr);
}

void TvTower(cairo_t* cr, double x, double ground, double h) {
    Polygon(cr, {{x - h * 0.035, ground},
                 {x - h * 0.02, ground - h * 0.78},
                 {x + h * 0.02, ground - h * 0.78},
                 {x + h * 0.035, ground}});
    Ellipse(cr, x, ground - h * 0.82, h * 0.07, h * 0.06);
    Rect(cr, x - h * 0.05, ground - h * 0.9, x + h * 0.05, ground - h * 0.82);
    Rect(cr, x - 1.5, ground - h, x + 1.5, ground - h * 0.88);
    cairo_fill(cr);
}

void Palm(cairo_t* cr, double x, double ground, double h, double lean) {
    // Lean is a share of the height: 0.2 on a palm of 100 moves the crown 20 to the right.
    const double tx = x + lean * h, ty = ground - h;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - h * 0.035, ground);
    cairo_curve_to(cr, x - h * 0.03, ground - h * 0.5, tx - h * 0.1 * lean, ty + h * 0.2,
                   tx - h * 0.015, ty);
    cairo_line_to(cr, tx + h * 0.015, ty);
    cairo_curve_to(cr, tx - h * 0.1 * lean + h * 0.03, ty + h * 0.2, x + h * 0.03, ground - h * 0.5,
                   x + h * 0.035, ground);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Fronds fan out from the crown and droop at their tips.
    for (int i = 0; i < 7; ++i) {
        // Seven angles run from just above the left horizon to just above the right one; with no
        // lean, i = 3 points straight up.
        const double a = -kPi + 0.15 + (kPi - 0.3) * i / 6 + 0.1 * lean;
        const double len = h * (0.42 - 0.1 * std::abs(std::sin(a)));
        const double side = 1 - std::abs(std::sin(a));  // 1 for fronds reaching sideways
        const double ex = tx + len * std::cos(a);
        // An upright frond has side = 0 and ends 0.8 of its length above the crown. The outermost
        // ones have side of about 0.85, so the droop wins and their tips hang about 0.26 of their
        // length below it.
        const double ey = ty + len * std::sin(a) * 0.8 + len * 0.45 * side;
        const double mx = tx + len * 0.5 * std::cos(a);
        const double my = ty + len * 0.5 * std::sin(a) - len * 0.12;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, tx, ty - h * 0.015);
        cairo_curve_to(cr, mx, my - h * 0.04, ex, ey - h * 0.06, ex, ey);
        cairo_curve_to(cr, ex, ey - h * 0.02, mx, my + h * 0.05, tx, ty + h * 0.03);
        cairo_close_path(cr);
        // Filled one by one because left and right fronds run opposite ways round, and in a shared
        // path their overlaps could cancel into holes.
        cairo_fill(cr);
    }
}

void Poplar(cairo_t* cr, double x, double ground, double h) {
    Rect(cr, x - h * 0.02, ground - h * 0.2, x + h * 0.02, ground);
    SmoothClosed(cr, {{x, ground - h},
                      {x + h * 0.1, ground - h * 0.55},
                      {x + h * 0.08, ground - h * 0.2},
                      {x, ground - h * 0.14},
                      {x - h * 0.08, ground - h * 0.2},
                      {x - h * 0.1, ground - h * 0.55}});
    cairo_fill(cr);
}

void Cloud(cairo_t* cr, double x, double y, double s) {
    Circle(cr, x, y, s * 0.5);
    Circle(cr, x + s * 0.55, y + s * 0.12, s * 0.38);
    Circle(cr, x - s * 0.55, y + s * 0.15, s * 0.34);
    Circle(cr, x + s * 0.2, y - s * 0.22, s * 0.36);
    // The bar's lower edge lies at y + 0.5 s, level with the bottom of the main puff, which gives
    // the cloud its flat base.
    RoundedRect(cr, x - s * 0.85, y + s * 0.05, s * 1.75, s * 0.45, s * 0.22);
    cairo_fill(cr);
}

void FillDepth(cairo_t* cr, double top, double bottom, const Color& high, const Color& low) {
    FillVertical(cr, top, bottom, high, low);
    cairo_new_path(cr);
}

void Water(cairo_t* cr, double width, double y0, double bottom, const Color& top, const Color& deep,
           Dice& dice) {
    Rect(cr, 0, y0, width, bottom);
    // The path must be empty afterwards, or the ripple fill below would tint the whole sheet.
    FillDepth(cr, y0, bottom, top, deep);
    for (int i = 0; i < 90; ++i) {
        const double y = dice.Next(y0 + 6, bottom - 4), x = dice.Next(0, width);
        // Ripples widen towards the viewer, by 0.5 at the surface line up to almost 1.5 at the
        // bottom. Position and width are rolled outside the callback so that all three copies
        // match.
        const double w = dice.Next(14, 60) * (0.5 + (y - y0) / (bottom - y0));
        Wrapped(cr, width, [&] { RoundedRect(cr, x, y, w, 3, 1.5); });
    }
    // One fill for the whole set keeps overlapping ripples from adding up to a stronger tint.
    FillColor(cr, top.Lighter(0.35).WithAlpha(0.55));
    cairo_new_path(cr);
}

}  // namespace artgen::skyline
