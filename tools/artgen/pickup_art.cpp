/*
 * Turns the parsed maps content into coin styles, paints each coin and the three fixed pickups on
 * a canvas of its own, and hands the canvases to the asset writer. The constructor loads the JSON,
 * and Generate reads it through CoinStyles, so content without the expected keys fails there and
 * not at construction. The drawing methods layer shapes from back to front. Since the fill and
 * outline helpers keep the current path, each layer ends by clearing it; otherwise the next fill
 * would repaint the previous shape too.
 */
#include "pickup_art.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "asset_writer.h"
#include "canvas.h"
#include "shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A coin's metal tells its rank on its course: the common coin bronze, the next silver, the
// rarest gold. A value used on several courses takes its highest rank.
std::vector<CoinStyle> CoinStyles(const nlohmann::json& maps) {
    // Metals are indexed by rank, so their order matters. A rank past the last metal is capped:
    // the fourth value of a course is gold like the third.
    const Color metals[] = {palette::kBronze, palette::kSilver, palette::kGold};
    std::map<int, size_t> rankOf;
    for (const auto& map : maps.at("maps")) {
        // Sorting makes a value's position its rank. With courses {5, 10, 25} and {10, 50}, 10
        // ranks 1 on the first and 0 on the second, so max keeps 1 and it turns silver; 50 ranks 1
        // and is silver too. A value repeated within one course takes the position of its last
        // copy and pushes larger values up.
        std::vector<int> values = map.at("coins").at("values").get<std::vector<int>>();
        std::sort(values.begin(), values.end());
        for (size_t rank = 0; rank < values.size(); ++rank)
            rankOf[values[rank]] =
                std::max(rankOf[values[rank]], std::min(rank, std::size(metals) - 1));
    }
    std::vector<CoinStyle> styles;
    // The map holds each value once and iterates in ascending order, so ids are unique and the
    // coins come out from the lowest value to the highest.
    for (const auto& [value, rank] : rankOf)
        styles.push_back({"coin_" + std::to_string(value), value, metals[rank]});
    return styles;
}

/// A checkerboard over (x, y, w, h) with square cells of `cell`.
void Checkers(cairo_t* cr, double x, double y, double w, double h, double cell) {
    // Cells are drawn whole, so the last row and column can run past w and h, and callers set a
    // clip first. On the 640-pixel gate the banner is 614.4 wide with 26.4 cells: 24 columns reach
    // 633.6. Each fill consumes the path, so anything the caller left in it is painted with the
    // first, light cell.
    for (int row = 0; row * cell < h; ++row) {
        for (int col = 0; col * cell < w; ++col) {
            cairo_rectangle(cr, x + col * cell, y + row * cell, cell, cell);
            SetColor(cr, (row + col) % 2 ? palette::kInk : Color::Grey(0.98));
            cairo_fill(cr);
        }
    }
}

}  // namespace

void PickupArt::DrawCoin(cairo_t* cr, double cx, double cy, double r, const Color& metal,
                         const std::string& label) {
    // The outline straddles the rim, so half its width is taken off the radius. With r = 60 the
    // rim is 57.6 plus 2.4 of stroke, exactly 60, but its centre sits 3.6 lower. The coin
    // therefore reaches 1.06 r below cy, which a caller must leave room for.
    const double edge = r * 0.08;
    cairo_save(cr);
    cairo_new_path(cr);
    // Thick rim seen slightly from below, then the face.
    Circle(cr, cx, cy + r * 0.06, r - edge / 2);
    FillColor(cr, metal.Darker(0.35));
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    Circle(cr, cx, cy - r * 0.02, r * 0.9);
    // The highlight centre lies up and to the left of the face. The far edge is about 1.35 r away,
    // beyond the gradient's 1.2 r, and Cairo pads that strip with the outer colour.
    FillRadial(cr, {cx - r * 0.3, cy - r * 0.35}, r * 1.2, metal.Lighter(0.45), metal.Darker(0.1));
    Outline(cr, palette::kInk, edge * 0.7);
    cairo_new_path(cr);
    Circle(cr, cx, cy - r * 0.02, r * 0.7);
    Outline(cr, metal.Darker(0.25), r * 0.06);
    cairo_new_path(cr);
    if (!label.empty()) {
        // Labels of three or more bytes get a smaller size to stay inside the inner ring: at r =
        // 60, "100" is set at 37.2 and "25" at 48. The first pass is a dark copy shifted down and
        // right, which the second, lighter pass leaves showing as a stamped edge.
        const double size = r * (label.size() > 2 ? 0.62 : 0.8);
        CentredText(cr, label, cx + r * 0.03, cy + r * 0.03, size, metal.Darker(0.45),
                    metal.Darker(0.45), 0);
        CentredText(cr, label, cx, cy - r * 0.02, size, metal.Lighter(0.6), metal.Darker(0.45),
                    r * 0.05);
    }
    // Shine.
    cairo_arc(cr, cx, cy - r * 0.02, r * 0.78, kPi * 1.1, kPi * 1.45);
    // The arc is left open and spans 198 to 261 degrees, the upper left because y grows downwards.
    // It has to start from an empty path, or Cairo would join it to the previous point with a
    // line.
    Outline(cr, Color::Grey(1, 0.85), r * 0.09);
    cairo_new_path(cr);
    Circle(cr, cx + r * 0.45, cy - r * 0.5, r * 0.07);
    FillColor(cr, Color::Grey(1, 0.9));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void PickupArt::DrawFuelCan(cairo_t* cr, double x, double y, double w, double h) {
    const double edge = w * 0.06;
    const Color red = palette::kRed;
    cairo_save(cr);
    cairo_new_path(cr);
    // Handle with its grip holes, behind the body.
    RoundedRect(cr, x + w * 0.1, y + edge, w * 0.55, h * 0.25, w * 0.1);
    RoundedRect(cr, x + w * 0.2, y + h * 0.07, w * 0.14, h * 0.09, w * 0.04);
    RoundedRect(cr, x + w * 0.4, y + h * 0.07, w * 0.14, h * 0.09, w * 0.04);
    // Under the even-odd rule the two small boxes inside the handle become holes; the default
    // winding rule would fill them, as all three run in the same direction. The rule is set back
    // before the later shapes are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillColor(cr, red.Darker(0.25));
    Outline(cr, palette::kInk, edge);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    // Spout.
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.8, y + h * 0.18);
    // The spout is built around its own origin and turned 36 degrees clockwise. Its gradient is
    // set while the rotation is active, so the shading turns with it. cairo_restore brings back
    // the transform but not the earlier path, hence the separate clearing afterwards.
    cairo_rotate(cr, kPi / 5);
    RoundedRect(cr, -w * 0.09, -h * 0.12, w * 0.18, h * 0.2, w * 0.04);
    FillVertical(cr, -h * 0.12, h * 0.08, Color::Grey(0.95), Color::Grey(0.6));
    Outline(cr, palette::kInk, edge);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Body with the cut corner under the spout.
    const double bx = x + edge, by = y + h * 0.22, bw = w - 2 * edge, bh = h * 0.78 - edge;
    // The two doubled points are the ends of the cut corner. SmoothClosed gives them no tangent,
    // so the edge between them is straight, while the single points round off the other corners.
    SmoothClosed(cr, {{bx, by + bh * 0.1},
                      {bx + bw * 0.06, by},
                      {bx + bw * 0.6, by},
                      {bx + bw * 0.6, by},
                      {bx + bw, by + bh * 0.2},
                      {bx + bw, by + bh * 0.2},
                      {bx + bw, by + bh * 0.92},
                      {bx + bw * 0.92, by + bh},
                      {bx + bw * 0.08, by + bh},
                      {bx, by + bh * 0.92}});
    FillStops(cr, {bx, by}, {bx + bw, by + bh},
              {{0, red.Lighter(0.35)}, {0.5, red}, {1, red.Darker(0.3)}});
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    // Embossed X.
    const double m = bw * 0.2;
    // Both strokes of the X share one path and are drawn in two passes. The lighter pass is
    // narrower and 2% of the body height higher, so the darker one shows mostly below it as a
    // shadow.
    cairo_move_to(cr, bx + m, by + bh * 0.25);
    cairo_line_to(cr, bx + bw - m, by + bh * 0.82);
    cairo_move_to(cr, bx + bw - m, by + bh * 0.25);
    cairo_line_to(cr, bx + m, by + bh * 0.82);
    Outline(cr, red.Darker(0.3), w * 0.09);
    cairo_new_path(cr);
    cairo_move_to(cr, bx + m, by + bh * 0.23);
    cairo_line_to(cr, bx + bw - m, by + bh * 0.8);
    cairo_move_to(cr, bx + bw - m, by + bh * 0.23);
    cairo_line_to(cr, bx + m, by + bh * 0.8);
    Outline(cr, red.Lighter(0.3), w * 0.05);
    cairo_new_path(cr);
    RoundedRect(cr, bx + bw * 0.08, by + bh * 0.06, bw * 0.12, bh * 0.5, bw * 0.06);
    FillColor(cr, Color::Grey(1, 0.45));
    cairo_new_path(cr);
    cairo_restore(cr);
}

void PickupArt::DrawFinishFlag(cairo_t* cr, double w, double h) const {
    const double edge = w * 0.035;
    RoundedRect(cr, w * 0.08, h * 0.04, w * 0.07, h * 0.92, w * 0.03);
    FillVertical(cr, 0, h, Color::Grey(0.95), Color::Grey(0.55));
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    Circle(cr, w * 0.115, h * 0.04, w * 0.06);
    FillColor(cr, palette::kGold);
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    // A waving cloth: the checkerboard clipped to a curved outline.
    const double fx = w * 0.15, fy = h * 0.08, fw = w * 0.8, fh = h * 0.45;
    // The outline is a lambda because it is needed twice: cairo_clip consumes the path, and the
    // border is stroked after the clip is gone so that its outer half is not cut off.
    auto cloth = [&] {
        cairo_move_to(cr, fx, fy);
        cairo_curve_to(cr, fx + fw * 0.35, fy - fh * 0.12, fx + fw * 0.6, fy + fh * 0.12, fx + fw,
                       fy);
        cairo_line_to(cr, fx + fw, fy + fh);
        cairo_curve_to(cr, fx + fw * 0.6, fy + fh * 1.12, fx + fw * 0.35, fy + fh * 0.88, fx,
                       fy + fh);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    cloth();
    cairo_clip(cr);
    // The checks start 0.2 fh above the cloth and cover 1.4 fh, enough for the waves, whose
    // control points stray at most 0.12 fh beyond the top and bottom edges.
    Checkers(cr, fx, fy - fh * 0.2, fw, fh * 1.4, fh / 4);
    cairo_rectangle(cr, fx, fy - fh * 0.2, fw, fh * 1.4);
    // Translucent white and black bands alternate across the cloth and read as folds over the
    // checks.
    FillLinear(
        cr, {fx, 0}, {fx + fw, 0},
        {Color::Grey(1, 0.25), Color::Grey(0, 0.2), Color::Grey(1, 0.2), Color::Grey(0, 0.2)});
    cairo_new_path(cr);
    cairo_restore(cr);
    cloth();
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
}

void PickupArt::DrawFinishGate(cairo_t* cr, double w, double h) const {
    const double edge = w * 0.012;
    const double pole = w * 0.07;
    // The poles mirror each other: at w = 640 they cover 25.6 to 70.4 and 569.6 to 614.4. Their
    // tops start at 0.12 h and vanish under the banner, which is painted later and reaches down to
    // 0.24 h.
    for (double x : {w * 0.04, w * 0.96 - pole}) {
        RoundedRect(cr, x, h * 0.12, pole, h * 0.86, pole * 0.3);
        FillLinear(cr, {x, 0}, {x + pole, 0},
                   {Color::Grey(0.95), Color::Grey(0.8), Color::Grey(0.55)});
        Outline(cr, palette::kInk, edge);
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, x, h * (0.3 + i * 0.11), pole, h * 0.05);
        }
        FillColor(cr, palette::kRed);
        cairo_new_path(cr);
        // The stripes cover the inner half of the first outline, so the sides are stroked again on
        // top.
        cairo_rectangle(cr, x, h * 0.12, pole, h * 0.86);
        Outline(cr, palette::kInk, edge);
        cairo_new_path(cr);
    }
    // Banner with the checkered border and the word.
    const double bx = w * 0.02, by = h * 0.02, bw = w * 0.96, bh = h * 0.22;
    RoundedRect(cr, bx, by, bw, bh, bh * 0.2);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    Checkers(cr, bx, by, bw, bh, bh / 6);
    cairo_new_path(cr);
    // The panel hides all but a margin of the checks: at h = 720 it begins 26.9 below the banner's
    // top, leaving about one 26.4 row in view.
    RoundedRect(cr, bx + bh * 0.2, by + bh * 0.17, bw - bh * 0.4, bh * 0.66, bh * 0.12);
    FillVertical(cr, by, by + bh, palette::kRed.Lighter(0.2), palette::kRed.Darker(0.15));
    Outline(cr, palette::kInk, edge);
    cairo_restore(cr);
    cairo_new_path(cr);
    CentredText(cr, "BİTİŞ", w / 2, by + bh / 2, bh * 0.42, palette::kWhite, palette::kInk,
                edge * 2);
    // The banner's path is rebuilt because the panel and the text have replaced it, and it is
    // stroked outside the clip to keep the full line width.
    RoundedRect(cr, bx, by, bw, bh, bh * 0.2);
    Outline(cr, palette::kInk, edge * 1.5);
    cairo_new_path(cr);
}

PickupArt::PickupArt(const std::string& mapsFile) {
    std::ifstream in(mapsFile);
    if (!in) throw std::runtime_error("cannot read " + mapsFile);
    // Malformed JSON throws from parse, so a constructed object holds a parsed document.
    m_maps = nlohmann::json::parse(in);
}

nlohmann::json PickupArt::Generate(AssetWriter& out) const {
    // Starting from an empty array keeps "coins" an array even when the maps list no values.
    nlohmann::json doc = {{"coins", nlohmann::json::array()}};
    for (const CoinStyle& s : CoinStyles(m_maps)) {
        Canvas c(128, 128);
        DrawCoin(c.cr(), 64, 64, 60, s.metal, std::to_string(s.value));
        const std::string file = "pickups/" + s.id + ".png";
        out.Save(c, file);
        doc["coins"].push_back({{"value", s.value}, {"file", file}, {"size", {0.7, 0.7}}});
    }
    // World sizes keep each canvas's proportions, here 112 / 128 = 0.8 / 0.914. Changing a canvas
    // without its size would stretch the picture.
    Canvas can(112, 128);
    DrawFuelCan(can.cr(), 4, 4, 104, 120);
    out.Save(can, "pickups/fuel_can.png");
    doc["fuel"] = {{"file", "pickups/fuel_can.png"}, {"size", {0.8, 0.914}}};
    Canvas flag(192, 320);
    DrawFinishFlag(flag.cr(), 192, 320);
    out.Save(flag, "pickups/finish_flag.png");
    doc["finishFlag"] = {{"file", "pickups/finish_flag.png"}, {"size", {1.5, 2.5}}};
    Canvas gate(640, 720);
    DrawFinishGate(gate.cr(), 640, 720);
    out.Save(gate, "pickups/finish_gate.png");
    doc["finishGate"] = {{"file", "pickups/finish_gate.png"},
                         {"size", {5.0, 5.625}},
                         {"note", "bottom edge stands on the terrain"}};
    return doc;
}

}  // namespace artgen
