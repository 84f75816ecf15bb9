/*
 * Draws the buttons, pedals, gauge dials, needle and slider knob, saves each as a PNG, and returns
 * the numbers a user interface needs to place them. Generate makes a Canvas per picture, hands its
 * context to a drawing method and passes the result to the AssetWriter. The drawing methods repeat
 * one cycle: build a path, fill it, outline the same path, then clear it with cairo_new_path so
 * that it does not leak into the next shape. Layers are painted back to front. The returned JSON
 * repeats geometry used in the drawing, such as sweeps and the needle's pivot, so the two must
 * change together.
 */
#include "ui_art.h"

#include <cmath>
#include <vector>

#include "asset_writer.h"
#include "canvas.h"
#include "shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Width of the ink line. A stroke is centred on its path, so shapes are inset by at least half of
// this to keep the line inside the picture.
constexpr double kEdge = 5;

// The name becomes part of the file name and of the key under "boxes", so renaming a look changes
// what a reader of the JSON has to ask for.
struct ButtonLook {
    const char* name;
    Color color;
    /// Whether a screen presses it (then it has a pressed-in picture too).
    bool pressable;
};
const std::vector<ButtonLook>& Buttons() {
    static const std::vector<ButtonLook> buttons = {
        {"green", palette::kGreen, true},   {"blue", palette::kBlue, true},
        {"orange", palette::kOrange, true}, {"red", palette::kRed, true},
        {"purple", palette::kPurple, true}, {"gold", palette::kGold, false},
    };
    return buttons;
}

/// Direction on a dial for a needle rotated `rotation` degrees counter-clockwise from straight
/// up, in picture coordinates (y down).
Point DialPoint(double cx, double cy, double radius, double rotation) {
    // Adding 90 turns "from straight up" into the usual angle from the right, and the sine is
    // subtracted because y grows downwards. Rotation 0 gives the top of the dial, 90 its left side
    // and 135 the lower left.
    const double a = (rotation + 90) * kPi / 180;
    return {cx + radius * std::cos(a), cy - radius * std::sin(a)};
}

}  // namespace

void UiArt::DrawButton(cairo_t* cr, double w, double h, const Color& base, bool pressed) const {
    const double lip = h * 0.09, r = h * 0.32;
    const double sink = pressed ? lip * 0.7 : 0;
    // Face, lip and outline add up to the full height. For h = 124 the lip is 11.16 and the face
    // 107.84, so the lower shape ends at 121.5 and its outline at 124.
    const double faceH = h - lip - kEdge;
    // The lip is the button's side seen from below; a press sinks the face into it.
    RoundedRect(cr, kEdge / 2, kEdge / 2 + lip, w - kEdge, faceH, r);
    FillColor(cr, base.Darker(0.4));
    Outline(cr, palette::kInk, kEdge);
    cairo_new_path(cr);
    const Color face = pressed ? base.Darker(0.12) : base;
    // The face is drawn over the lip and slides down when pressed: at h = 124 it sinks 7.8,
    // leaving about 3.3 of the lip in view. The lower shape does not move, so both pictures fill
    // the same outline at the bottom.
    RoundedRect(cr, kEdge / 2, kEdge / 2 + sink, w - kEdge, faceH, r);
    FillStops(cr, {0, sink}, {0, sink + faceH},
              {{0, face.Lighter(0.3)}, {0.5, face}, {1, face.Darker(0.12)}});
    Outline(cr, palette::kInk, kEdge);
    cairo_new_path(cr);
    Gloss(cr, kEdge, kEdge / 2 + sink + 2, w - 2 * kEdge, faceH - 4, r, pressed ? 0.5 : 1);
}

void UiArt::DrawPedal(cairo_t* cr, double w, double h, const Color& accent, bool pressed) const {
    const double r = w * 0.16;
    const double sink = pressed ? h * 0.03 : 0;
    // Hinge block at the bottom, the plate above it.
    RoundedRect(cr, w * 0.3, h * 0.84, w * 0.4, h * 0.14, r * 0.4);
    FillVertical(cr, h * 0.84, h, Color::Grey(0.5), Color::Grey(0.25));
    Outline(cr, palette::kInk, kEdge);
    cairo_new_path(cr);
    const double px = kEdge + (pressed ? w * 0.02 : 0), pw = w - 2 * px;
    // The height shrinks by as much as the top sinks, so the plate's foot stays at 0.86 h and the
    // pedal seems to tip about its hinge. For the 200 by 360 pedal the top moves from 5 to 15.8
    // while the foot stays at 309.6.
    const double py = kEdge + sink, ph = h * 0.86 - kEdge - sink;
    RoundedRect(cr, px, py + h * 0.03, pw, ph, r);
    FillColor(cr, Color::Hex(0x2a2e36));
    Outline(cr, palette::kInk, kEdge);
    cairo_new_path(cr);
    // This lighter plate lies higher and is shorter than the dark one beneath, which leaves a dark
    // edge of 0.05 h showing below it.
    RoundedRect(cr, px, py, pw, ph - h * 0.02, r);
    FillStops(cr, {px, py}, {px + pw, py + ph},
              {{0, Color::Hex(0xe6eaf0)}, {0.45, Color::Hex(0xaab1bc)}, {1, Color::Hex(0x767d89)}});
    Outline(cr, palette::kInk, kEdge);
    cairo_new_path(cr);
    // Rubber grip ribs and the coloured edge strip that tells the pedals apart.
    const int ribs = int(ph / (h * 0.09));
    for (int i = 0; i < ribs; ++i) {
        // Ribs are spread from 0.12 to 0.88 of the plate. The unpressed 360-high pedal gets
        // int(304.6 / 32.4) = 9 ribs, with 8 gaps of about 28.9. The max avoids a division by zero
        // when there is room for just one.
        const double y = py + ph * 0.12 + i * (ph * 0.76 / std::max(1, ribs - 1));
        RoundedRect(cr, px + pw * 0.16, y - h * 0.018, pw * 0.68, h * 0.036, h * 0.018);
    }
    FillColor(cr, Color::Hex(0x30343d));
    cairo_new_path(cr);
    RoundedRect(cr, px + pw * 0.04, py + ph * 0.04, pw * 0.06, ph * 0.86, pw * 0.03);
    RoundedRect(cr, px + pw * 0.9, py + ph * 0.04, pw * 0.06, ph * 0.86, pw * 0.03);
    FillColor(cr, pressed ? accent.Darker(0.15) : accent);
    cairo_new_path(cr);
    Gloss(cr, px, py, pw, ph * 0.6, r, pressed ? 0.3 : 0.6);
}

void UiArt::DrawDial(cairo_t* cr, double size, double zeroRotation, double sweep, int marks,
                     const std::string& label, bool fuel) const {
    const double c = size / 2, r = size / 2 - kEdge * 2;
    Circle(cr, c, c, r);
    FillStops(cr, {0, 0}, {size, size},
              {{0, Color::Grey(0.98)}, {0.5, Color::Grey(0.7)}, {1, Color::Grey(0.45)}});
    Outline(cr, palette::kInk, kEdge);
    cairo_new_path(cr);
    Circle(cr, c, c, r * 0.88);
    FillRadial(cr, {c, c * 0.8}, r, Color::Hex(0x34405e), Color::Hex(0x141a2b));
    Outline(cr, palette::kInk, kEdge * 0.8);
    cairo_new_path(cr);
    // Warning band: the red line of the rev counter, the reserve of the fuel gauge.
    const double bandFrom = fuel ? 0 : 0.78, bandTo = fuel ? 0.18 : 1;
    // Maps a share of the scale to a rotation, where 0 is the zero mark and 1 the full reading.
    // Subtracting turns clockwise: with zero at 135 and a sweep of 270, t = 0.5 gives 0, straight
    // up, and t = 1 gives -135, the lower right.
    auto angleAt = [&](double t) { return zeroRotation - sweep * t; };
    cairo_new_sub_path(cr);
    // The band is a line through 33 points on the arc, stroked wide. It goes down before the ticks
    // so that they stay visible on top of it.
    for (int i = 0; i <= 32; ++i) {
        const Point p = DialPoint(c, c, r * 0.8, angleAt(bandFrom + (bandTo - bandFrom) * i / 32));
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    Outline(cr, palette::kRed, r * 0.1);
    cairo_new_path(cr);
    // Four steps per mark, both ends included: 8 marks give 33 ticks, of which every fourth is
    // long and numbered i / 4, from 0 to 8.
    const int minor = marks * 4;
    for (int i = 0; i <= minor; ++i) {
        const double t = double(i) / minor;
        const bool major = i % 4 == 0;
        const Point a = DialPoint(c, c, r * (major ? 0.66 : 0.72), angleAt(t));
        const Point b = DialPoint(c, c, r * 0.8, angleAt(t));
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        // Each tick is stroked separately because long and short ones differ in width and opacity.
        Outline(cr, Color::Grey(1, major ? 1 : 0.6), major ? r * 0.035 : r * 0.018);
        cairo_new_path(cr);
        if (major && !fuel) {
            const Point n = DialPoint(c, c, r * 0.52, angleAt(t));
            CentredText(cr, std::to_string(i / 4), n.x, n.y, r * 0.14, Color::Grey(1),
                        palette::kInk, 0);
        }
    }
    if (fuel) {
        const Point e = DialPoint(c, c, r * 0.5, angleAt(0)),
                    f = DialPoint(c, c, r * 0.5, angleAt(1));
        CentredText(cr, "E", e.x, e.y, r * 0.2, palette::kRed.Lighter(0.2), palette::kInk, 0);
        CentredText(cr, "F", f.x, f.y, r * 0.2, Color::Grey(1), palette::kInk, 0);
    }
    // The rev counter's label can sit lower because its scale leaves the bottom of the dial open.
    CentredText(cr, label, c, c + r * (fuel ? 0.45 : 0.64), r * 0.1, Color::Grey(1, 0.75),
                palette::kInk, 0);
    cairo_arc(cr, c, c, r * 0.86, kPi * 1.1, kPi * 1.6);
    Outline(cr, Color::Grey(1, 0.18), r * 0.05);
    cairo_new_path(cr);
}

void UiArt::DrawNeedle(cairo_t* cr, double w, double h) const {
    // Points straight up; the pivot is the centre of the round hub near the bottom.
    const double hub = w * 0.42;
    // The blade's base reaches into the circle of the hub, which is painted afterwards and hides
    // it.
    Polygon(cr, {{w / 2, 3}, {w / 2 + w * 0.16, h - hub * 1.2}, {w / 2 - w * 0.16, h - hub * 1.2}});
    cairo_close_path(cr);
    FillLinear(cr, {w * 0.3, 0}, {w * 0.7, 0},
               {palette::kRed.Lighter(0.3), palette::kRed.Darker(0.2)});
    Outline(cr, palette::kInk, 2.5);
    cairo_new_path(cr);
    // The hub's centre is hub + 2 above the lower edge. Generate repeats this sum for the pivot,
    // so a change here must be made there too.
    Circle(cr, w / 2, h - hub - 2, hub);
    FillRadial(cr, {w * 0.4, h - hub * 1.3}, hub * 1.4, Color::Grey(0.95), Color::Grey(0.35));
    Outline(cr, palette::kInk, 3);
    cairo_new_path(cr);
}

nlohmann::json UiArt::Generate(AssetWriter& out) const {
    nlohmann::json doc;
    nlohmann::json& boxes = doc["boxes"] = nlohmann::json::object();
    for (const ButtonLook& b : Buttons()) {
        for (bool pressed : {false, true}) {
            // Looks that are not pressable get one picture and one entry instead of two.
            if (pressed && !b.pressable) continue;
            const std::string file =
                std::string("ui/button_") + b.name + (pressed ? "_pressed" : "") + ".png";
            Canvas button(360, 124);
            DrawButton(button.cr(), 360, 124, b.color, pressed);
            out.Save(button, file);
            // Corners and the lip stay whole; the face sits a little above the middle.
            boxes[file] = {{"border", {51, 61, 51, 46}}, {"faceLift", 5}};
        }
    }
    struct PedalLook {
        const char* name;
        int w, h;
        Color accent;
    };
    for (const PedalLook& p : {PedalLook{"gas", 200, 360, palette::kGreen},
                               PedalLook{"brake", 280, 250, palette::kRed}}) {
        for (bool pressed : {false, true}) {
            Canvas c(p.w, p.h);
            DrawPedal(c.cr(), p.w, p.h, p.accent, pressed);
            out.Save(c, std::string("ui/pedal_") + p.name + (pressed ? "_pressed" : "") + ".png");
        }
    }
    // Needle rotations are counter-clockwise degrees from straight up; RpmBarUI and FuelBarUI
    // turn the needle clockwise from the zero mark by up to the sweep.
    constexpr double kRevZero = 135, kRevSweep = 270, kFuelZero = 90, kFuelSweep = 180;
    Canvas rev(400, 400);
    // The same zero and sweep constants go into the drawing and into the JSON, which keeps the
    // needle in step with the printed scale.
    DrawDial(rev.cr(), 400, kRevZero, kRevSweep, 8, "x1000 d/dk", false);
    out.Save(rev, "ui/gauge_rev.png");
    Canvas fuel(260, 260);
    DrawDial(fuel.cr(), 260, kFuelZero, kFuelSweep, 4, "YAKIT", true);
    out.Save(fuel, "ui/gauge_fuel.png");
    Canvas needle(44, 180);
    DrawNeedle(needle.cr(), 44, 180);
    out.Save(needle, "ui/gauge_needle.png");
    // The hub centre as a share of the height, counted from the bottom: (18.48 + 2) / 180 is about
    // 0.114.
    const double pivotFromBottom = (44 * 0.42 + 2) / 180.0;
    // The JSON library reads a braced list as an object when each element is a pair that starts
    // with a string; the pivot starts with a number and so becomes an array.
    doc["gauges"] = {
        {"rev",
         {{"dial", "ui/gauge_rev.png"}, {"needleZeroRotation", kRevZero}, {"maxAngle", kRevSweep}}},
        {"fuel",
         {{"dial", "ui/gauge_fuel.png"},
          {"needleZeroRotation", kFuelZero},
          {"maxAngle", kFuelSweep}}},
        {"needle",
         {{"file", "ui/gauge_needle.png"},
          {"pivot", {0.5, pivotFromBottom}},
          {"lengthOnDial", 0.4}}},
    };
    Canvas knob(72, 72);
    // Radius 31 plus half of the 5-wide outline reaches 33.5 of the 36 available.
    Circle(knob.cr(), 36, 36, 31);
    FillRadial(knob.cr(), {28, 26}, 40, Color::Grey(1), Color::Grey(0.7));
    Outline(knob.cr(), palette::kInk, 5);
    out.Save(knob, "ui/slider_knob.png");
    return doc;
}

}  // namespace artgen
