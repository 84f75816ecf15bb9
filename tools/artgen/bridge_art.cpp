/*
 * Draws the repeating pieces of one city's bridge with cairo, saves each as a PNG and returns the
 * JSON that describes them. Generate looks up the city's colours and switches in StyleOf, then
 * hands that Style to the deck, pillar and gap drawing, each on a canvas of its own. Sizes are
 * kept in metres and become pixels only in Generate; the drawing code works in pixels, with y
 * growing downwards.
 */
#include "bridge_art.h"

#include <cmath>
#include <stdexcept>

#include "asset_writer.h"
#include "canvas.h"
#include "shapes.h"
#include "skyline.h"

namespace artgen {

namespace {

const Color kInk = palette::kInk.WithAlpha(0.85);
// Piece sizes in metres; the deck's road surface lies kSurface below its top edge.
constexpr double kDeckW = 8.0, kDeckH = 2.4, kSurface = 1.0;
constexpr double kPillarW = 1.2, kPillarH = 9.0;
constexpr double kGapW = 8.0, kGapH = 8.5, kWaterTop = 5.4;
// Shapes run past a piece's left and right edges, so neighbouring pieces join without a seam.
constexpr double kBleed = 12;

// Outlines the current path in ink, then drops it. Without the reset the next shape would join
// this path and be filled together with it.
void Stroke(cairo_t* cr, double width) {
    Outline(cr, kInk, width);
    cairo_new_path(cr);
}

void Parapet(cairo_t* cr, const Color& stone, double w, double surface) {
    Polygon(cr, {{-kBleed, surface},
                 {-kBleed, surface * 0.3},
                 {w + kBleed, surface * 0.3},
                 {w + kBleed, surface}});
    FillShaded(cr, surface * 0.3, surface, stone);
    Stroke(cr, 3);
    // Block joints, offset row by row like laid stone.
    for (int row = 0; row < 2; ++row) {
        const double y0 = surface * (0.3 + 0.35 * row), y1 = y0 + surface * 0.35;
        cairo_move_to(cr, 0, y1);
        cairo_line_to(cr, w, y1);
        // Row 0 starts its joints at x = 0 and row 1 at 48, half a block. The deck is 8 m * 96 =
        // 768 pixels wide, exactly eight blocks of 96, so the pattern carries on over the next
        // piece.
        for (double x = row * 48.0; x < w; x += 96) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x, y1);
        }
    }
    Outline(cr, stone.Darker(0.35), 2);
    cairo_new_path(cr);
    RoundedRect(cr, -kBleed, surface * 0.22, w + 2 * kBleed, surface * 0.14, 4);  // coping
    FillShaded(cr, surface * 0.22, surface * 0.36, stone.Lighter(0.2));
    Stroke(cr, 3);
}

void Railing(cairo_t* cr, const Color& rail, double w, double surface, bool balusters) {
    const double step = balusters ? 24 : 128;
    // Starting half a step in leaves half a gap at each end, so joined decks keep the spacing.
    // This needs a step that divides the width: 768 / 24 gives 32 balusters, 768 / 128 gives 6
    // posts.
    for (double x = step * 0.5; x < w; x += step) {
        const double half = balusters ? 5 : 7;
        RoundedRect(cr, x - half, surface * 0.25, half * 2, surface * 0.75, 3);
    }
    FillShaded(cr, surface * 0.2, surface, rail);
    Stroke(cr, 2);
    const int rails = balusters ? 1 : 2;
    for (int i = 0; i < rails; ++i) {
        const double y = 0.18 + 0.37 * i;
        RoundedRect(cr, -kBleed, surface * y, w + 2 * kBleed, surface * 0.12, 4);
        FillShaded(cr, surface * y, surface * (y + 0.12), rail.Lighter(0.15));
        Stroke(cr, 2.5);
    }
}

// The slab the road runs on, and what carries it down to the pillars.
void Slab(cairo_t* cr, const Color& stone, double w, double h, double surface, bool arches) {
    const double slabBottom = surface + 36;
    cairo_rectangle(cr, -kBleed, surface, w + 2 * kBleed, (arches ? h : slabBottom) - surface);
    if (arches) {
        // The opening runs the other way round from the outline, so it stays a hole.
        cairo_new_sub_path(cr);
        // The scale turns a unit circle into an ellipse as wide as the piece. With h = 230 and
        // slabBottom = 132 its crown stands 98 * 0.75 = 73.5 pixels above the lower edge. The
        // restore keeps the path but undoes the scale, so the pen is not stretched later.
        cairo_save(cr);
        cairo_translate(cr, w * 0.5, h);
        cairo_scale(cr, w * 0.5, (h - slabBottom) * 0.75);
        cairo_arc_negative(cr, 0, 0, 1, 0, -3.14159265);
        cairo_restore(cr);
        cairo_close_path(cr);
    }
    FillShaded(cr, surface, h, stone);
    Stroke(cr, 3);
    if (!arches) {
        // A girder under the slab, stiffened at even steps.
        cairo_rectangle(cr, -kBleed, slabBottom, w + 2 * kBleed, 44);
        FillShaded(cr, slabBottom, slabBottom + 44, stone.Darker(0.25));
        Stroke(cr, 3);
        for (double x = 32; x < w; x += 64) {
            cairo_move_to(cr, x, slabBottom + 4);
            cairo_line_to(cr, x, slabBottom + 40);
        }
        Outline(cr, stone.Darker(0.45), 3);
        cairo_new_path(cr);
    }
    // The road's kerb: a dark strip with a light edge.
    cairo_rectangle(cr, -kBleed, surface, w + 2 * kBleed, 10);
    FillColor(cr, Color::Hex(0x3a3d46));
    cairo_new_path(cr);
    cairo_rectangle(cr, -kBleed, surface + 10, w + 2 * kBleed, 3);
    FillColor(cr, stone.Lighter(0.4));
    cairo_new_path(cr);
}

}  // namespace

BridgeArt::Style BridgeArt::StyleOf(const std::string& id) {
    // The values follow the field order of Style: stone, railing, wall, water, arches, balusters,
    // parapet. The compiler cannot tell the three bools apart if they are swapped.
    if (id == "adana")
        return {Color::Hex(0xd9a566),
                Color::Hex(0xd9a566),
                Color::Hex(0x7a4a2c),
                Color::Hex(0x3fa3ad),
                true,
                false,
                true};
    if (id == "ankara")
        return {Color::Hex(0xb4b7bf),
                Color::Hex(0x3f74d6),
                Color::Hex(0x8a6844),
                Color::Hex(0, 0),
                false,
                false,
                false};
    if (id == "istanbul")
        return {Color::Hex(0x4f5670),
                Color::Hex(0xece4d2),
                Color::Hex(0x3b2a35),
                Color::Hex(0x2c5aa8),
                false,
                true,
                false};
    if (id == "erzurum")  // a steel girder in red over a frozen stream
        return {Color::Hex(0x7e8796),
                Color::Hex(0xd63a32),
                Color::Hex(0x59606e),
                Color::Hex(0xcfe3f2),
                false,
                false,
                false};
    throw std::runtime_error("no bridge for city " + id);
}

// The railing or parapet goes first, so the slab and kerb cover what its outline leaves below the
// surface line. With a parapet the balusters switch has no effect.
void BridgeArt::DrawDeck(cairo_t* cr, const Style& s, double w, double h, double surface) {
    if (s.parapet)
        Parapet(cr, s.railing, w, surface);
    else
        Railing(cr, s.railing, w, surface, s.balusters);
    Slab(cr, s.stone, w, h, surface, s.arches);
}

void BridgeArt::DrawPillar(cairo_t* cr, const Style& s, double w, double h) {
    const double inset = w * 0.12;
    Polygon(cr, {{inset, 0}, {w - inset, 0}, {w - 2, h}, {2, h}});
    FillStops(cr, {0, 0}, {w, 0},
              {{0, s.stone.Lighter(0.15)}, {0.5, s.stone}, {1, s.stone.Darker(0.3)}});
    Stroke(cr, 3);
    // Courses of stone, or the rings of a cast column.
    for (double y = 60; y < h; y += s.arches ? 60 : 150) {
        cairo_move_to(cr, inset, y);
        cairo_line_to(cr, w - inset, y);
    }
    Outline(cr, s.stone.Darker(0.4), 2);
    cairo_new_path(cr);
    RoundedRect(cr, 0, 0, w, 22, 4);  // the cap under the deck
    FillShaded(cr, 0, 22, s.stone.Lighter(0.2));
    Stroke(cr, 3);
}

void BridgeArt::DrawGap(cairo_t* cr, const Style& s, double w, double h, double waterTop) {
    // The far bank: strata that wave a whole number of times across, so pieces tile.
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, s.wall.Lighter(0.1), s.wall.Darker(0.45));
    cairo_new_path(cr);
    for (int band = 1; band < 7; ++band) {
        const double y = h * band / 7.5;
        cairo_move_to(cr, 0, y);
        // Odd bands make two waves and even ones a single wave. Adding band shifts the phase, so
        // neighbouring lines do not run parallel.
        for (double x = 0; x <= w; x += 8)
            cairo_line_to(cr, x, y + 9 * std::sin(6.2831853 * (x / w * (band % 2 + 1)) + band));
    }
    Outline(cr, s.wall.Darker(0.3).WithAlpha(0.6), 4);
    cairo_new_path(cr);
    // The shadow the deck casts on the bank.
    cairo_rectangle(cr, 0, 0, w, 110);
    FillVertical(cr, 0, 110, Color::Grey(0, 0.45), Color::Grey(0, 0));
    cairo_new_path(cr);
    // The seed comes from the wall's red channel: 0x7a / 255 * 1000 + 7 is cut to 485. Changing
    // that colour therefore also changes the random details below.
    skyline::Dice dice(static_cast<std::uint32_t>(s.wall.r * 1000 + 7));
    if (s.water.a > 0) {
        skyline::Water(cr, w, waterTop, h, s.water, s.water.Darker(0.5), dice);
        return;
    }
    // A dry ravine floor: boulders where water would run.
    for (int i = 0; i < 7; ++i) {
        // Before the random shift the centres run from 60 to w - 60, 108 pixels apart at w = 768.
        // The dice are rolled for x, then r, then the height; another order would change the
        // picture.
        const double x = 60 + i * (w - 120) / 6 + dice.Next(-20, 20), r = dice.Next(26, 54);
        Ellipse(cr, x, waterTop + 60 + dice.Next(0, 40), r, r * 0.7);
        FillShaded(cr, waterTop, h, s.wall.Lighter(0.25));
        Stroke(cr, 3);
    }
}

nlohmann::json BridgeArt::Generate(AssetWriter& out, const std::string& id) const {
    // An unknown id throws here, before any picture is written.
    const Style style = StyleOf(id);
    const std::string dir = "backgrounds/" + id + "/bridge_";
    auto piece = [&](const std::string& name, double wm, double hm, auto draw) {
        // Rounded to whole pixels: the deck's 2.4 m * 96 = 230.4 becomes 230. The drawing gets the
        // canvas's real size, while the JSON keeps the exact metres.
        Canvas canvas(int(std::lround(wm * kPixelsPerMetre)),
                      int(std::lround(hm * kPixelsPerMetre)));
        draw(canvas.cr(), canvas.width(), canvas.height());
        out.Save(canvas, dir + name + ".png");
        return nlohmann::json{{"file", dir + name + ".png"}, {"size", {wm, hm}}};
    };
    const double px = kPixelsPerMetre;
    // The surface entry is in metres below the deck's top edge; DrawDeck gets the same value as 96
    // pixels.
    return {
        {"deck",
         piece("deck", kDeckW, kDeckH,
               [&](cairo_t* cr, double w, double h) { DrawDeck(cr, style, w, h, kSurface * px); })},
        {"pillar", piece("pillar", kPillarW, kPillarH,
                         [&](cairo_t* cr, double w, double h) { DrawPillar(cr, style, w, h); })},
        {"gap",
         piece("gap", kGapW, kGapH,
               [&](cairo_t* cr, double w, double h) { DrawGap(cr, style, w, h, kWaterTop * px); })},
        {"surface", kSurface}};
}

}  // namespace artgen
