/*
 * Draws tyres, rims and a brake caliper as separate layers and saves each as a PNG, so that tyres
 * and rims can be combined freely. The drawing methods work around the origin, so Generate first
 * moves each canvas's origin to its centre. A tyre picture includes the brake disc inside its
 * opening, and a rim picture leaves the gaps between its spokes transparent so that the disc shows
 * through. Within a picture, layers go from back to front and each path is cleared before the next
 * one starts. The returned JSON lists ids and files, plus a size factor that fits a rim to each
 * tyre.
 */
#include "wheel_art.h"

#include <cmath>

#include "asset_writer.h"
#include "canvas.h"
#include "shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kRubber = Color::Hex(0x2b2e35);
const Color kRimLight = Color::Grey(0.97);
const Color kRimShade = Color::Grey(0.72);

// With y growing downwards, positive angles turn clockwise on screen and -kPi / 2 points to the
// top.
Point Polar(double radius, double angle) {
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

/// A spoke from (a) to (b): an ink edge under a light metal core.
void Spoke(cairo_t* cr, Point a, Point b, double width, double edge) {
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    // Both strokes use the same path, so the narrower metal leaves a band of ink of width edge on
    // either side. With edge at 0 the metal covers the ink entirely, which callers use for plain
    // light lines.
    Outline(cr, palette::kInk, width + 2 * edge);
    Outline(cr, kRimLight, width);
    cairo_new_path(cr);
}

/// Light rim metal with a soft top-left to bottom-right shade.
void FillRimMetal(cairo_t* cr, double radius) {
    // The gradient is tied to the wheel's square and not to the shape being filled, so parts
    // filled with the same radius share one direction of light.
    FillLinear(cr, {-radius, -radius}, {radius, radius}, {kRimLight, Color::Grey(0.88), kRimShade});
}

}  // namespace

// The opening of each style is a share of the tyre's radius. The road tyre uses kRimFraction
// itself, so its rimSize in Generate is 1 and the others are relative to it.
const std::vector<TyreStyle>& WheelArt::Tyres() {
    static const std::vector<TyreStyle> styles = {
        {"road", kRimFraction, 28, 0, false},
        {"sport", 0.74, 36, 0, false},
        {"offroad", 0.60, 16, 0.07, false},
        {"whitewall", 0.64, 30, 0, true},
    };
    return styles;
}

// The position in this list is the variant number that DrawSpokes switches on. A new id needs a
// case of its own, since any number outside 0 to 3 falls through to the turbine.
const std::vector<std::string>& WheelArt::RimIds() {
    static const std::vector<std::string> ids = {"five_spoke", "mesh", "steel", "y_spoke",
                                                 "turbine"};
    return ids;
}

void WheelArt::DrawTyre(cairo_t* cr, const TyreStyle& style, double radius) const {
    // Lugs take their depth out of the radius instead of adding to it. With radius 100 and
    // lugDepth 0.07 the body is 93; a lug runs from 88 to 98.5, and its outline ends at 100.
    const double body = radius * (1 - style.lugDepth);
    const double inner = radius * style.inner;
    const double edge = radius * 0.03;
    cairo_save(cr);
    cairo_new_path(cr);
    // Lugs first, so the tread's outline closes over their roots.
    if (style.lugDepth > 0) {
        for (int i = 0; i < style.treadBlocks; ++i) {
            const double a = 2 * kPi * i / style.treadBlocks;
            // The rotation applies only while this lug's points are added. The path survives the
            // restore, so all lugs are filled and outlined together after the loop.
            cairo_save(cr);
            cairo_rotate(cr, a);
            RoundedRect(cr, body - radius * 0.05, -radius * 0.09,
                        radius * style.lugDepth + radius * 0.05 - edge / 2, radius * 0.18,
                        radius * 0.03);
            cairo_restore(cr);
        }
        FillColor(cr, kRubber.Darker(0.2));
        Outline(cr, palette::kInk, edge);
        cairo_new_path(cr);
    }
    // Reducing the radius by half the line width puts the outer edge of the ink exactly at body.
    Circle(cr, 0, 0, body - edge / 2);
    FillRadial(cr, {-radius * 0.2, -radius * 0.25}, body * 1.1, kRubber.Lighter(0.12), kRubber);
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    // Tread grooves around the outer edge.
    for (int i = 0; i < style.treadBlocks; ++i) {
        // The half step sets the grooves midway between the lugs: with 16 blocks the lugs are 22.5
        // degrees apart and the first groove lies at 11.25.
        const double a = 2 * kPi * (i + 0.5) / style.treadBlocks;
        const Point p0 = Polar(body * 0.90, a), p1 = Polar(body - edge, a);
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
    }
    Outline(cr, Color::Hex(0x15161a), radius * 0.03);
    cairo_new_path(cr);
    // Sidewall bulge and a wet-looking highlight on the upper left.
    Circle(cr, 0, 0, (inner + body) / 2);
    Outline(cr, kRubber.Lighter(0.08), radius * 0.02);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, body * 0.86, kPi * 1.05, kPi * 1.45);
    Outline(cr, Color::Grey(1, 0.16), radius * 0.05);
    cairo_new_path(cr);
    if (style.whitewall) {
        // The band covers 0.25 to 0.51 of the sidewall, counted from the opening. For radius 100
        // and an opening of 64 that is 73 to about 82.4.
        Circle(cr, 0, 0, inner + (body - inner) * 0.38);
        Outline(cr, Color::Hex(0xeeeae0), (body - inner) * 0.26);
        cairo_new_path(cr);
    }
    // The opening: a dark wheel well with the brake disc, seen through the rim's gaps.
    Circle(cr, 0, 0, inner);
    FillRadial(cr, {0, 0}, inner, Color::Hex(0x30333a), Color::Hex(0x0e0f12));
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    Circle(cr, 0, 0, inner * 0.84);
    Circle(cr, 0, 0, inner * 0.36);
    // Both circles run the same way round, so the winding rule would fill the middle too. Even-odd
    // leaves a ring from 0.36 to 0.84 of the opening.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillLinear(cr, {-inner, -inner}, {inner, inner},
               {Color::Hex(0xb7bcc4), Color::Hex(0x8a9099), Color::Hex(0x5f646d)});
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Outline(cr, Color::Hex(0x3a3e45), radius * 0.012);
    cairo_new_path(cr);
    for (int i = 0; i < 12; ++i)
        Circle(cr, Polar(inner * 0.62, 2 * kPi * i / 12).x, Polar(inner * 0.62, 2 * kPi * i / 12).y,
               inner * 0.04);
    FillColor(cr, Color::Hex(0x2a2c31));
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Spokes start inside the hub's radius of 0.26 r and end at 0.9 r, beneath the flange that begins
// at 0.86 r. DrawRim paints both over them, which hides the unfinished ends.
void WheelArt::DrawSpokes(cairo_t* cr, int variant, double r) const {
    const double edge = r * 0.035;
    switch (variant) {
        case 0:  // five tapered spokes
            for (int i = 0; i < 5; ++i) {
                const double a = -kPi / 2 + 2 * kPi * i / 5;
                cairo_new_path(cr);
                // The angle is wider at the hub, but the spoke still grows outwards: for r = 100
                // it is about 16 across at the hub and 30 at the flange.
                const Point h0 = Polar(r * 0.2, a - 0.42), h1 = Polar(r * 0.2, a + 0.42);
                const Point o0 = Polar(r * 0.9, a - 0.17), o1 = Polar(r * 0.9, a + 0.17);
                Polygon(cr, {h0, o0, o1, h1});
                FillRimMetal(cr, r);
                Outline(cr, palette::kInk, edge);
                cairo_new_path(cr);
                Spoke(cr, Polar(r * 0.3, a), Polar(r * 0.8, a), r * 0.03, 0);
            }
            break;
        case 1:  // crossed mesh
            for (int i = 0; i < 10; ++i) {
                // Hub points are 0.63 radians apart and each sends spokes 0.45 to either side, so
                // neighbouring spokes cross and form the mesh.
                const double a = 2 * kPi * i / 10;
                Spoke(cr, Polar(r * 0.22, a), Polar(r * 0.9, a + 0.45), r * 0.07, edge * 0.8);
                Spoke(cr, Polar(r * 0.22, a), Polar(r * 0.9, a - 0.45), r * 0.07, edge * 0.8);
            }
            break;
        case 2: {  // pressed steel with round holes
            // The dish is drawn on a temporary transparent layer, because the CLEAR step below
            // would otherwise erase whatever is already on the canvas.
            cairo_push_group(cr);
            cairo_new_path(cr);
            Circle(cr, 0, 0, r * 0.9);
            FillRimMetal(cr, r);
            cairo_new_path(cr);
            Circle(cr, 0, 0, r * 0.5);
            Outline(cr, kRimShade.Darker(0.15), r * 0.04);
            cairo_new_path(cr);
            for (int i = 0; i < 6; ++i) {
                const Point c = Polar(r * 0.68, 2 * kPi * i / 6 + kPi / 6);
                Circle(cr, c.x, c.y, r * 0.13);
            }
            // The outline comes before the holes are cleared. Clearing removes its inner half, so
            // for r = 100 a stroke of 7.7 leaves a ring of 3.85 around each hole.
            Outline(cr, palette::kInk, edge * 2.2);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            // Popping the group also restores the state saved when it was pushed, so the CLEAR
            // operator no longer applies and the paint lays the dish down normally.
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
        case 3:  // five spokes that fork before the rim
            for (int i = 0; i < 5; ++i) {
                const double a = -kPi / 2 + 2 * kPi * i / 5;
                const Point fork = Polar(r * 0.55, a);
                Spoke(cr, Polar(r * 0.2, a), fork, r * 0.14, edge);
                Spoke(cr, fork, Polar(r * 0.9, a - 0.25), r * 0.08, edge);
                Spoke(cr, fork, Polar(r * 0.9, a + 0.25), r * 0.08, edge);
                // A core without ink, drawn last, covers the lines that the two branches left
                // across the end of the stem.
                Spoke(cr, Polar(r * 0.22, a), fork, r * 0.1, 0);
            }
            break;
        default: {  // turbine dish with curved vents
            cairo_push_group(cr);
            cairo_new_path(cr);
            Circle(cr, 0, 0, r * 0.9);
            FillRimMetal(cr, r);
            cairo_new_path(cr);
            for (int i = 0; i < 8; ++i) {
                const double a = 2 * kPi * i / 8;
                cairo_new_sub_path(cr);
                cairo_arc(cr, Polar(r * 0.55, a).x, Polar(r * 0.55, a).y, r * 0.3, a + 0.6,
                          a + 2.1);
                // The inner arc runs backwards, so cairo joins the two arcs with a short line and
                // the close adds the other, giving one curved slot.
                cairo_arc_negative(cr, Polar(r * 0.5, a).x, Polar(r * 0.5, a).y, r * 0.3, a + 1.9,
                                   a + 0.8);
                cairo_close_path(cr);
            }
            // As with the steel rim, the stroke is twice the line wanted because clearing the vent
            // takes its inner half.
            Outline(cr, palette::kInk, edge * 2);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            break;
        }
    }
}

// Order matters: spokes first, then the flange and hub that cover their ends, then the nuts and
// cap on top of the hub.
void WheelArt::DrawRim(cairo_t* cr, int variant, double r) const {
    const double edge = r * 0.035;
    cairo_save(cr);
    cairo_new_path(cr);
    DrawSpokes(cr, variant, r);
    cairo_new_path(cr);
    // Outer flange.
    Circle(cr, 0, 0, r - edge / 2);
    Circle(cr, 0, 0, r * 0.86);
    // Even-odd keeps the fill to the ring between the two circles; with the winding rule the metal
    // would cover the spokes. The outline that follows strokes both circles.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillRimMetal(cr, r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.93, kPi * 1.1, kPi * 1.55);
    Outline(cr, Color::Grey(1, 0.9), r * 0.035);
    cairo_new_path(cr);
    // Hub, cap and wheel nuts.
    Circle(cr, 0, 0, r * 0.26);
    FillRadial(cr, {-r * 0.06, -r * 0.08}, r * 0.3, kRimLight, kRimShade);
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        // The extra kPi / 5 turns the nuts half a step, so they sit between the directions of a
        // five-spoke rim. At 0.17 r they fit between the cap and the hub's edge.
        const Point c = Polar(r * 0.17, -kPi / 2 + 2 * kPi * i / 5 + kPi / 5);
        Circle(cr, c.x, c.y, r * 0.035);
    }
    FillColor(cr, Color::Grey(0.45));
    cairo_new_path(cr);
    Circle(cr, 0, 0, r * 0.09);
    FillRadial(cr, {-r * 0.03, -r * 0.03}, r * 0.1, Color::Grey(1), Color::Grey(0.7));
    Outline(cr, palette::kInk, edge * 0.6);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void WheelArt::DrawCaliper(cairo_t* cr, double r) const {
    // Upper rear of the disc (the car faces +x, so the rear is to the left).
    const double a0 = kPi * 1.08, a1 = kPi * 1.38;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.66, a0, a1);
    // The caliper's body is a thick stroke along an arc. Ink covers 0.49 r to 0.83 r and the
    // narrower metal 0.525 r to 0.795 r, leaving an ink edge of 0.035 r on the curved sides.
    Outline(cr, palette::kInk, r * 0.34);
    Outline(cr, Color::Grey(0.93), r * 0.27);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.74, a0, a1);
    Outline(cr, Color::Grey(1), r * 0.06);
    cairo_new_path(cr);
    // Pulled in by 0.06 radians at both ends, so the groove stops short of the caliper's ends.
    cairo_arc(cr, 0, 0, r * 0.6, a0 + 0.06, a1 - 0.06);
    Outline(cr, Color::Grey(0.7), r * 0.05);
    cairo_new_path(cr);
    cairo_restore(cr);
}

nlohmann::json WheelArt::Generate(AssetWriter& out) const {
    const double tyreRadius = kTyrePixels / 2.0;
    const int rimPixels = static_cast<int>(std::lround(kTyrePixels * kRimFraction));
    nlohmann::json tyres = nlohmann::json::array(), rims = nlohmann::json::array();
    for (const TyreStyle& style : Tyres()) {
        Canvas c(kTyrePixels, kTyrePixels);
        // The drawing methods centre on (0, 0); without this shift only a quarter of the wheel
        // would land on the canvas.
        cairo_translate(c.cr(), tyreRadius, tyreRadius);
        DrawTyre(c.cr(), style, tyreRadius - 1);
        const std::string file = "wheels/tyre_" + style.id + ".png";
        out.Save(c, file);
        // The factor scales a rim picture, made for an opening of kRimFraction, to this tyre's
        // opening. The 0.74 sport tyre therefore gets a larger factor than the 0.60 offroad one.
        tyres.push_back(
            {{"id", style.id}, {"file", file}, {"rimSize", style.inner / kRimFraction}});
    }
    for (size_t i = 0; i < RimIds().size(); ++i) {
        Canvas c(rimPixels, rimPixels);
        cairo_translate(c.cr(), rimPixels / 2.0, rimPixels / 2.0);
        // The list index goes in as the variant, which ties the id in the file name to the spokes
        // drawn. The radius stops one pixel short of the border.
        DrawRim(c.cr(), static_cast<int>(i), rimPixels / 2.0 - 1);
        const std::string file = "wheels/rim_" + RimIds()[i] + ".png";
        out.Save(c, file);
        rims.push_back({{"id", RimIds()[i]}, {"file", file}});
    }
    // The same canvas size and centre as the rims, so caliper and rim line up when both are placed
    // and scaled alike.
    Canvas caliper(rimPixels, rimPixels);
    cairo_translate(caliper.cr(), rimPixels / 2.0, rimPixels / 2.0);
    DrawCaliper(caliper.cr(), rimPixels / 2.0 - 1);
    out.Save(caliper, "wheels/caliper.png");
    return {{"tyres", tyres}, {"rims", rims}, {"caliper", "wheels/caliper.png"}};
}

}  // namespace artgen
