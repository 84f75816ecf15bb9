/*
 * Draws three small roadside pictures for each of four cities with cairo, saves them as PNGs and
 * returns a JSON list of them. Props maps a city id to a table of sizes, weights and drawing
 * functions, and Generate walks that table, giving each function a canvas of its own. The drawing
 * functions share one form: they take the canvas size in pixels, place their shapes mostly as
 * fractions of it and stand on the bottom edge, y = h. They paint from back to front, so the order
 * of steps decides what stays visible.
 */
#include "decor_art.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "asset_writer.h"
#include "canvas.h"
#include "color.h"
#include "shapes.h"
#include "skyline.h"

namespace artgen {

namespace {

namespace sk = skyline;
const Color kInk = palette::kInk.WithAlpha(0.85);

// The trunk tapers from 1.2 times width at the bottom to 0.8 times at the top. Callers draw it
// before the crown, which overlaps its upper end: the poplar's trunk stops at 0.8 h and its crown
// reaches down to 0.82 h.
void Trunk(cairo_t* cr, double x, double bottom, double top, double width, const Color& bark) {
    Polygon(cr, {{x - width * 0.6, bottom},
                 {x - width * 0.4, top},
                 {x + width * 0.4, top},
                 {x + width * 0.6, bottom}});
    FillShaded(cr, top, bottom, bark);
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
}

void Palm(cairo_t* cr, double w, double h) {
    const double x = w * 0.5;
    SetColor(cr, Color::Hex(0x8a5a36));
    sk::Palm(cr, x, h, h * 0.95, 0.08);
    // Recolour the fronds: the crown over the trunk's top.
    cairo_push_group(cr);
    // Only the alpha of this second drawing counts, since it serves as a mask. The arguments must
    // match the first call, or the green would not lie on the shape already painted.
    SetColor(cr, Color::Grey(1));
    sk::Palm(cr, x, h, h * 0.95, 0.08);
    cairo_pop_group_to_source(cr);
    cairo_save(cr);
    // Limits the green to the top 42 percent, so everything lower keeps its brown.
    cairo_rectangle(cr, 0, 0, w, h * 0.42);
    cairo_clip(cr);
    cairo_pattern_t* leaf = cairo_pattern_create_linear(0, 0, 0, h * 0.42);
    cairo_pattern_add_color_stop_rgb(leaf, 0, 0.42, 0.72, 0.25);
    cairo_pattern_add_color_stop_rgb(leaf, 1, 0.2, 0.45, 0.15);
    // cairo_get_source hands over no reference of its own, and setting the leaf gradient replaces
    // the source. The extra reference keeps the mask alive until it has been used.
    cairo_pattern_t* shapes = cairo_pattern_reference(cairo_get_source(cr));
    cairo_set_source(cr, leaf);
    cairo_mask(cr, shapes);
    cairo_pattern_destroy(shapes);
    cairo_pattern_destroy(leaf);
    cairo_restore(cr);
}

void OrangeTree(cairo_t* cr, double w, double h) {
    Trunk(cr, w * 0.5, h, h * 0.5, w * 0.12, Color::Hex(0x7a4e2e));
    for (const auto& [cx, cy, r] :
         {std::tuple{0.5, 0.36, 0.34}, {0.3, 0.46, 0.22}, {0.7, 0.46, 0.22}}) {
        Circle(cr, w * cx, h * cy, w * r);
    }
    // The three circles form one path, so a single gradient runs over the whole crown instead of
    // starting anew in each.
    FillVertical(cr, 0, h * 0.7, Color::Hex(0x5fae3e), Color::Hex(0x2f7a2c));
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
    sk::Dice dice(71);
    for (int i = 0; i < 11; ++i) {
        // Angle and distance place each fruit in an ellipse about the crown's middle, at most 0.3
        // w sideways and 0.3 * 0.8 = 0.24 h up or down.
        const double a = dice.Next(0, 6.283), d = dice.Next(0, 0.3);
        Circle(cr, w * (0.5 + d * std::cos(a)), h * (0.4 + d * 0.8 * std::sin(a)), w * 0.045);
    }
    FillColor(cr, Color::Hex(0xff9a22));
    Outline(cr, Color::Hex(0xb85a10), 1.5);
    cairo_new_path(cr);
}

// Listing the bottom points twice gives the smooth outline sharp corners there, so the bush sits
// flat on the ground; the other points are rounded off.
void CottonBush(cairo_t* cr, double w, double h) {
    // A cotton plant of the Çukurova fields: a round green bush dotted with open white bolls.
    SmoothClosed(cr, {{w * 0.08, h},
                      {w * 0.08, h},
                      {w * 0.12, h * 0.45},
                      {w * 0.5, h * 0.12},
                      {w * 0.88, h * 0.45},
                      {w * 0.92, h},
                      {w * 0.92, h}});
    FillVertical(cr, h * 0.1, h, Color::Hex(0x6fae45), Color::Hex(0x356f2a));
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
    sk::Dice dice(29);
    for (int i = 0; i < 9; ++i) {
        const double x = w * dice.Next(0.2, 0.8), y = h * dice.Next(0.25, 0.75), r = w * 0.07;
        // Three lobes about a third of a turn (2.1 radians) apart make one boll. Their radius of
        // 0.62 r exceeds their offset of 0.5 r, so they overlap in the middle and leave no hole.
        for (double a : {0.0, 2.1, 4.2})
            Circle(cr, x + r * 0.5 * std::cos(a), y + r * 0.5 * std::sin(a), r * 0.62);
        FillColor(cr, Color::Hex(0xfbf8ee));
        Outline(cr, Color::Hex(0x9a9a88), 1.5);
        cairo_new_path(cr);
    }
}

void HayBales(cairo_t* cr, double w, double h) {
    // Square bales stacked by the field, two below and one on top: block shapes in a dull straw,
    // tied with twine, so they never read as the round gold coins of the course.
    const double bw = w * 0.46, bh = h * 0.48;
    // The lower bales leave a gap of 0.02 w, and the upper one is centred at 0.27 + 0.23 = 0.5 w.
    // It sinks 3 pixels into them and must stay last in the list to be painted over them.
    const std::pair<double, double> bales[] = {
        {w * 0.03, h - bh}, {w * 0.51, h - bh}, {w * 0.27, h - 2 * bh + 3}};
    for (const auto& [x, y] : bales) {
        RoundedRect(cr, x, y, bw, bh, 6);
        FillVertical(cr, y, y + bh, Color::Hex(0xd8c07a), Color::Hex(0x9f8545));
        Outline(cr, kInk, 3);
        cairo_new_path(cr);
        for (double k = 0.12; k < 0.95; k += 0.11) {  // straw along the bale
            cairo_move_to(cr, x + bw * 0.06, y + bh * k);
            cairo_line_to(cr, x + bw * 0.94, y + bh * (k + 0.03));
        }
        Outline(cr, Color::Hex(0x8a7038, 0.55), 1.5);
        cairo_new_path(cr);
        for (double k : {0.3, 0.7}) {  // twine
            cairo_move_to(cr, x + bw * k, y);
            cairo_line_to(cr, x + bw * k, y + bh);
        }
        Outline(cr, Color::Hex(0x5a4630), 3);
        cairo_new_path(cr);
    }
}

void Poplar(cairo_t* cr, double w, double h) {
    Trunk(cr, w * 0.5, h, h * 0.8, w * 0.12, Color::Hex(0x6b5a44));
    SmoothClosed(cr, {{w * 0.5, 4},
                      {w * 0.88, h * 0.45},
                      {w * 0.7, h * 0.82},
                      {w * 0.3, h * 0.82},
                      {w * 0.12, h * 0.45}});
    // The stops run across the width, so the crown is light on the left and dark on the right, as
    // on the cypress and the fir.
    FillStops(cr, {0, 0}, {w, 0},
              {{0, Color::Hex(0x9cc25a)}, {0.6, Color::Hex(0x5f8f36)}, {1, Color::Hex(0x3f6a28)}});
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
}

void SteppeShrub(cairo_t* cr, double w, double h) {
    // A rock with a dry tuft of grass: the bare steppe between the towns.
    SmoothClosed(cr, {{w * 0.1, h},
                      {w * 0.1, h},
                      {w * 0.2, h * 0.55},
                      {w * 0.5, h * 0.4},
                      {w * 0.78, h * 0.62},
                      {w * 0.86, h},
                      {w * 0.86, h}});
    FillVertical(cr, h * 0.4, h, Color::Hex(0xb7ab98), Color::Hex(0x7d7160));
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
    for (int i = 0; i < 9; ++i) {
        // The lean runs from -0.24 to 0.24 over the nine blades, so the fifth stands straight and
        // the others fan out. Tip heights repeat as 0.2, 0.24 and 0.28 h.
        const double x = w * (0.55 + 0.05 * i), lean = (i - 4) * 0.06;
        cairo_move_to(cr, x, h);
        cairo_curve_to(cr, x, h * 0.7, x + lean * w, h * 0.45, x + lean * w * 1.6,
                       h * (0.2 + 0.04 * (i % 3)));
    }
    Outline(cr, Color::Hex(0xc9a24e), 5);
    cairo_new_path(cr);
}

void Cypress(cairo_t* cr, double w, double h) {
    Trunk(cr, w * 0.5, h, h * 0.86, w * 0.14, Color::Hex(0x5a4634));
    SmoothClosed(cr, {{w * 0.5, 2},
                      {w * 0.8, h * 0.5},
                      {w * 0.66, h * 0.88},
                      {w * 0.34, h * 0.88},
                      {w * 0.2, h * 0.5}});
    FillStops(cr, {0, 0}, {w, 0},
              {{0, Color::Hex(0x3f7a46)}, {0.55, Color::Hex(0x24553a)}, {1, Color::Hex(0x17382a)}});
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
}

void StreetLamp(cairo_t* cr, double w, double h) {
    // A cast-iron lamp of the old streets, lit for the evening.
    const double x = w * 0.5;
    // The glow comes first, so post and lantern stand in front of it. At 0.8 by 3.6 m its radius,
    // 0.45 * 0.8 = 0.36 m, equals its centre's distance from the top, 0.1 * 3.6, so it just fits;
    // a wider or lower prop would clip it.
    Circle(cr, x, h * 0.1, w * 0.45);
    FillRadial(cr, {x, h * 0.1}, w * 0.45, Color::Hex(0xffe7a0, 0.7), Color::Hex(0xffe7a0, 0));
    cairo_new_path(cr);
    RoundedRect(cr, x - w * 0.07, h * 0.16, w * 0.14, h * 0.84, 3);
    RoundedRect(cr, x - w * 0.2, h * 0.9, w * 0.4, h * 0.1, 4);
    FillColor(cr, Color::Hex(0x2a2f3a));
    Outline(cr, kInk, 2);
    cairo_new_path(cr);
    Polygon(cr, {{x - w * 0.2, h * 0.05},
                 {x + w * 0.2, h * 0.05},
                 {x + w * 0.14, h * 0.17},
                 {x - w * 0.14, h * 0.17}});
    FillColor(cr, Color::Hex(0xffd97a));
    Outline(cr, Color::Hex(0x2a2f3a), 4);
    cairo_new_path(cr);
    Polygon(cr, {{x - w * 0.26, h * 0.05}, {x, h * 0.0 + 2}, {x + w * 0.26, h * 0.05}});
    FillColor(cr, Color::Hex(0x2a2f3a));
    cairo_new_path(cr);
}

void Tulips(cairo_t* cr, double w, double h) {
    const Color colours[] = {palette::kRed, Color::Hex(0xffd23c), Color::Hex(0xf06ab0),
                             palette::kRed};
    for (int i = 0; i < 7; ++i) {
        // Heights repeat every three flowers and colours every four, so the two patterns do not
        // fall into step. Red is listed twice, which makes flowers 0, 3 and 4 red.
        const double x = w * (0.1 + 0.13 * i), top = h * (0.35 + 0.12 * (i % 3));
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x, top);
        Outline(cr, Color::Hex(0x3f8a3a), 5);
        cairo_new_path(cr);
        const double r = w * 0.055;
        cairo_move_to(cr, x - r, top - r * 1.6);
        cairo_line_to(cr, x - r * 0.3, top - r * 0.9);
        cairo_line_to(cr, x, top - r * 1.8);
        cairo_line_to(cr, x + r * 0.3, top - r * 0.9);
        cairo_line_to(cr, x + r, top - r * 1.6);
        cairo_curve_to(cr, x + r * 1.1, top, x - r * 1.1, top, x - r, top - r * 1.6);
        cairo_close_path(cr);
        FillColor(cr, colours[i % 4]);
        Outline(cr, kInk, 2);
        cairo_new_path(cr);
    }
}

void SnowyFir(cairo_t* cr, double w, double h) {
    // A fir of the high pass, snow lying along each tier.
    Trunk(cr, w * 0.5, h, h * 0.84, w * 0.12, Color::Hex(0x5a4634));
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers are 0.4 h tall but only 0.25 h apart, so drawing from the bottom up lets each one
        // hide the tip below it: the first spans 0.86 to 0.46 h, and the second reaches down to
        // 0.61 h.
        const double bottom = h * (0.86 - 0.25 * tier), top = bottom - h * 0.4;
        const double half = w * (0.48 - 0.1 * tier);
        Polygon(cr, {{w * 0.5 - half, bottom}, {w * 0.5, top}, {w * 0.5 + half, bottom}});
        FillStops(
            cr, {0, 0}, {w, 0},
            {{0, Color::Hex(0x3f7a5a)}, {0.6, Color::Hex(0x24553f)}, {1, Color::Hex(0x17382c)}});
        Outline(cr, kInk, 3);
        cairo_new_path(cr);
        // The snow: a scalloped band along the tier's lower edge.
        cairo_move_to(cr, w * 0.5 - half * 0.92, bottom - 2);
        // At 0.16 h up, the tier still has 1 - 0.16 / 0.4 = 0.6 of its half width, so the snow's
        // corner at 0.35 stays on the green.
        cairo_line_to(cr, w * 0.5 - half * 0.35, bottom - h * 0.16);
        cairo_line_to(cr, w * 0.5 + half * 0.35, bottom - h * 0.12);
        cairo_line_to(cr, w * 0.5 + half * 0.92, bottom - 2);
        cairo_curve_to(cr, w * 0.5 + half * 0.5, bottom + 6, w * 0.5 - half * 0.5, bottom + 6,
                       w * 0.5 - half * 0.92, bottom - 2);
        cairo_close_path(cr);
        FillVertical(cr, bottom - h * 0.16, bottom, Color::Hex(0xffffff), Color::Hex(0xd6e4f2));
        cairo_new_path(cr);
    }
}

void SnowPole(cairo_t* cr, double w, double h) {
    // The red and white pole that marks the road's edge under deep snow.
    const double x0 = w * 0.3, x1 = w * 0.7;
    const int bands = 7;
    for (int i = 0; i < bands; ++i) {
        // The bands share the 0.96 h below the top margin. Even ones are red, so an odd count
        // makes the pole begin and end in red: four red, three white.
        cairo_rectangle(cr, x0, h * 0.04 + (h * 0.96) * i / bands, x1 - x0, h * 0.96 / bands);
        FillColor(cr, i % 2 == 0 ? Color::Hex(0xd8342c) : Color::Hex(0xf6f6f2));
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, x0, h * 0.04, x1 - x0, h * 0.96);
    Outline(cr, kInk, 2.5);
    cairo_new_path(cr);
    Circle(cr, w * 0.5, h * 0.04 + 2, (x1 - x0) * 0.3);
    FillColor(cr, Color::Hex(0xffc83a));
    Outline(cr, kInk, 2);
    cairo_new_path(cr);
}

void Snowman(cairo_t* cr, double w, double h) {
    const Color snow = Color::Hex(0xfbfdff), shade = Color::Hex(0xc9d8ea);
    const double body = w * 0.38, head = w * 0.24;
    Circle(cr, w * 0.5, h - body, body);
    FillVertical(cr, h - 2 * body, h, snow, shade);
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
    // The head sinks 0.3 of its radius into the body, whose top lies at headY + 0.7 * head. The
    // scarf, from 0.72 to 1.06, later covers the head's lower rim.
    const double headY = h - 2 * body - head * 0.7;
    Circle(cr, w * 0.5, headY, head);
    FillVertical(cr, headY - head, headY + head, snow, shade);
    Outline(cr, kInk, 3);
    cairo_new_path(cr);
    // A red scarf, coal eyes and a carrot nose.
    cairo_rectangle(cr, w * 0.5 - head * 1.05, headY + head * 0.72, head * 2.1, head * 0.34);
    FillColor(cr, Color::Hex(0xd8342c));
    Outline(cr, kInk, 2);
    cairo_new_path(cr);
    for (double dx : {-0.35, 0.35})
        Circle(cr, w * 0.5 + dx * head, headY - head * 0.2, head * 0.11);
    FillColor(cr, palette::kInk);
    cairo_new_path(cr);
    Polygon(cr, {{w * 0.5, headY - head * 0.05},
                 {w * 0.5 + head * 0.8, headY + head * 0.1},
                 {w * 0.5, headY + head * 0.22}});
    FillColor(cr, Color::Hex(0xff8a1e));
    Outline(cr, kInk, 1.5);
    cairo_new_path(cr);
}

}  // namespace

// A row holds name, width and height in metres, weight and drawing function. The ids are the same
// four that BridgeArt::StyleOf knows; any other throws.
std::vector<DecorArt::Prop> DecorArt::Props(const std::string& id) const {
    if (id == "adana")
        return {{"palm", 2.6, 5.2, 3, Palm},
                {"orange_tree", 2.4, 3.0, 2, OrangeTree},
                {"cotton_bush", 1.4, 1.1, 2, CottonBush}};
    if (id == "ankara")
        return {{"poplar", 1.4, 5.0, 3, Poplar},
                {"steppe_shrub", 1.6, 0.9, 2, SteppeShrub},
                {"hay_bales", 2.2, 1.2, 2, HayBales}};
    if (id == "istanbul")
        return {{"cypress", 1.2, 4.6, 3, Cypress},
                {"street_lamp", 0.8, 3.6, 2, StreetLamp},
                {"tulips", 1.4, 0.7, 2, Tulips}};
    if (id == "erzurum")
        return {{"fir", 1.8, 4.4, 3, SnowyFir},
                {"snow_pole", 0.4, 2.2, 2, SnowPole},
                {"snowman", 1.2, 1.7, 1, Snowman}};
    throw std::runtime_error("no roadside props for city " + id);
}

nlohmann::json DecorArt::Generate(AssetWriter& out, const std::string& id) const {
    nlohmann::json list = nlohmann::json::array();
    for (const Prop& prop : Props(id)) {
        // Only the canvas is rounded to whole pixels; the JSON below keeps the metres from the
        // table.
        const int w = int(std::lround(prop.width * kPixelsPerMetre));
        const int h = int(std::lround(prop.height * kPixelsPerMetre));
        Canvas canvas(w, h);
        prop.draw(canvas.cr(), w, h);
        const std::string file = "backgrounds/" + id + "/decor_" + prop.name + ".png";
        out.Save(canvas, file);
        list.push_back(
            {{"file", file}, {"size", {prop.width, prop.height}}, {"weight", prop.weight}});
    }
    return list;
}

}  // namespace artgen
