#include "icon_art.h"

#include <cmath>

#include "asset_writer.h"
#include "canvas.h"
#include "pickup_art.h"
#include "shapes.h"

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Bar(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    // A rounded bar as a filled outline, so it outlines and fills like any other glyph.
    const double a = std::atan2(y1 - y0, x1 - x0), r = width / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r, a - kPi / 2, a + kPi / 2);
    cairo_arc(cr, x0, y0, r, a + kPi / 2, a + 3 * kPi / 2);
    cairo_close_path(cr);
}

// A round hole: a circle wound against the glyph around it.
void Hole(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, radius, 2 * kPi, 0);
    cairo_close_path(cr);
}

void Ring(cairo_t* cr, double cx, double cy, double outer, double inner) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * kPi);
    cairo_close_path(cr);
    Hole(cr, cx, cy, inner);
}

void Arrow(cairo_t* cr, double dir) {
    // A left-pointing arrow for dir = 1, mirrored for dir = -1.
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, dir, 1);
    Polygon(cr, {{-36, 0}, {-2, -30}, {-2, -13}, {34, -13}, {34, 13}, {-2, 13}, {-2, 30}});
    cairo_restore(cr);
}

void Chevron(cairo_t* cr, double dir) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, dir, 1);
    Polygon(cr, {{-22, 0}, {8, -32}, {24, -18}, {7, 0}, {24, 18}, {8, 32}});
    cairo_restore(cr);
}

void Gear(cairo_t* cr) {
    cairo_new_sub_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2 * kPi * i / (teeth * 4);
        const double r = (i % 4 == 1 || i % 4 == 2) ? 44 : 33;
        const double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 50, 50, 14, 0, -2 * kPi);
    cairo_close_path(cr);
}

void Horn(cairo_t* cr) {
    // A trumpet horn: squeeze bulb, pipe and a wide bell.
    Circle(cr, 16, 50, 13);
    Polygon(cr, {{24, 45}, {44, 45}, {82, 16}, {82, 84}, {44, 55}, {24, 55}});
    Ellipse(cr, 82, 50, 10, 34);
}

void Clipboard(cairo_t* cr) {
    RoundedRect(cr, 18, 14, 64, 82, 10);
    // The paper is a hole (drawn the other way round), with three task rows on it.
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 72, 28, -44, 58);
    RoundedRect(cr, 36, 2, 28, 14, 5);
    Bar(cr, 38, 44, 62, 44, 7);
    Bar(cr, 38, 58, 62, 58, 7);
    Bar(cr, 38, 72, 54, 72, 7);
}

void Share(cairo_t* cr) {
    Bar(cr, 30, 50, 70, 26, 9);
    Bar(cr, 30, 50, 70, 74, 9);
    Circle(cr, 28, 50, 14);
    Circle(cr, 72, 24, 14);
    Circle(cr, 72, 76, 14);
}

void Upgrade(cairo_t* cr) {
    Polygon(cr, {{50, 6}, {88, 46}, {64, 46}, {64, 94}, {36, 94}, {36, 46}, {12, 46}});
}

void Brush(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_rotate(cr, kPi / 4);
    RoundedRect(cr, -8, -46, 16, 48, 7);                                    // handle
    RoundedRect(cr, -13, 2, 26, 12, 3);                                     // ferrule
    SmoothClosed(cr, {{-14, 14}, {14, 14}, {12, 34}, {0, 46}, {-12, 34}});  // bristles
    cairo_restore(cr);
}

void WheelGlyph(cairo_t* cr) {
    Ring(cr, 50, 50, 44, 30);
    Circle(cr, 50, 50, 10);
    for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + 2 * kPi * i / 5;
        Bar(cr, 50, 50, 50 + 30 * std::cos(a), 50 + 30 * std::sin(a), 9);
    }
}

void Close(cairo_t* cr) {
    Bar(cr, 22, 22, 78, 78, 20);
    Bar(cr, 78, 22, 22, 78, 20);
}

void Play(cairo_t* cr) {
    SmoothClosed(cr, {{28, 12}, {28, 12}, {86, 50}, {86, 50}, {28, 88}, {28, 88}});
}

void Pause(cairo_t* cr) {
    RoundedRect(cr, 22, 14, 20, 72, 7);
    RoundedRect(cr, 58, 14, 20, 72, 7);
}

void Garage(cairo_t* cr) {
    Polygon(cr, {{50, 6}, {94, 40}, {86, 40}, {86, 92}, {14, 92}, {14, 40}, {6, 40}});
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 74, 50, -48, 42);  // door opening as a hole
    RoundedRect(cr, 30, 56, 40, 7, 2);
    RoundedRect(cr, 30, 68, 40, 7, 2);
    RoundedRect(cr, 30, 80, 40, 7, 2);
}

void Retry(cairo_t* cr) {
    const double a0 = -kPi * 0.3, a1 = kPi * 1.45;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 54, 38, a0, a1);
    cairo_arc_negative(cr, 50, 54, 22, a1, a0);
    cairo_close_path(cr);
    // Arrow head at the end of the ring, pointing on round the circle.
    const Point radial = {std::cos(a1), std::sin(a1)}, along = {-std::sin(a1), std::cos(a1)};
    const Point p = {50 + 30 * radial.x, 54 + 30 * radial.y};
    Polygon(cr, {{p.x + along.x * 22, p.y + along.y * 22},
                 {p.x + radial.x * 20 - along.x * 4, p.y + radial.y * 20 - along.y * 4},
                 {p.x - radial.x * 20 - along.x * 4, p.y - radial.y * 20 - along.y * 4}});
}

void Music(cairo_t* cr) {
    Ellipse(cr, 30, 78, 16, 12);
    Ellipse(cr, 74, 68, 16, 12);
    Polygon(cr, {{38, 78}, {38, 18}, {90, 8}, {90, 68}, {82, 68}, {82, 26}, {46, 33}, {46, 78}});
}

void Sound(cairo_t* cr) {
    Polygon(cr, {{8, 36}, {28, 36}, {52, 14}, {52, 86}, {28, 64}, {8, 64}});
    for (int i = 0; i < 2; ++i) {
        const double r = 16 + i * 16;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 54, 50, r + 5, -0.8, 0.8);
        cairo_arc_negative(cr, 54, 50, r - 4, 0.8, -0.8);
        cairo_close_path(cr);
    }
}

void Check(cairo_t* cr) {
    Bar(cr, 14, 52, 40, 78, 18);
    Bar(cr, 40, 78, 86, 26, 18);
}

void Diamond(cairo_t* cr) {
    const Color c = palette::kCyan;
    const std::vector<Point> outline = {{24, 20}, {76, 20}, {96, 42}, {50, 92}, {4, 42}};
    Polygon(cr, outline);
    FillColor(cr, c);
    cairo_new_path(cr);
    // Facets in three shades.
    Polygon(cr, {{4, 42}, {96, 42}, {50, 92}});
    FillColor(cr, c.Darker(0.15));
    cairo_new_path(cr);
    Polygon(cr, {{30, 42}, {70, 42}, {50, 92}});
    FillColor(cr, c.Lighter(0.15));
    cairo_new_path(cr);
    Polygon(cr, {{24, 20}, {38, 42}, {50, 20}, {62, 42}, {76, 20}});
    FillColor(cr, c.Lighter(0.45));
    cairo_new_path(cr);
    Polygon(cr, outline);
    Outline(cr, palette::kInk, 6);
    cairo_new_path(cr);
    Polygon(cr, {{30, 26}, {40, 26}, {28, 38}});
    FillColor(cr, Color::Grey(1, 0.9));
    cairo_new_path(cr);
}

void Lock(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 50, 40, 26, 0, kPi);
    cairo_line_to(cr, 24, 48);
    cairo_line_to(cr, 36, 48);
    cairo_arc(cr, 50, 40, 14, kPi, 2 * kPi);
    cairo_line_to(cr, 64, 48);
    cairo_line_to(cr, 76, 48);
    cairo_close_path(cr);
    FillVertical(cr, 14, 48, Color::Grey(0.95), Color::Grey(0.6));
    Outline(cr, palette::kInk, 6);
    cairo_new_path(cr);
    RoundedRect(cr, 14, 44, 72, 50, 10);
    FillShaded(cr, 44, 94, palette::kGold);
    Outline(cr, palette::kInk, 6);
    cairo_new_path(cr);
    Circle(cr, 50, 64, 8);
    Polygon(cr, {{46, 66}, {54, 66}, {56, 82}, {44, 82}});
    FillColor(cr, palette::kGold.Darker(0.55));
    cairo_new_path(cr);
    Gloss(cr, 14, 44, 72, 50, 10, 0.8);
}

void StarIcon(cairo_t* cr, bool full) {
    Star(cr, 50, 54, 46, 20, 5);
    if (full) {
        FillRadial(cr, {40, 40}, 60, palette::kGold.Lighter(0.4), palette::kOrange);
    } else {
        FillColor(cr, Color::Hex(0x5b647a));
    }
    Outline(cr, palette::kInk, 6);
    cairo_new_path(cr);
    Star(cr, 50, 54, 30, 13, 5);
    FillColor(cr, full ? Color::Grey(1, 0.3) : Color::Grey(0, 0.15));
    cairo_new_path(cr);
}

void Caliper(cairo_t* cr) {
    // A drilled brake disc, and apart from it the caliper hugging its upper right edge.
    Ring(cr, 42, 58, 34, 12);
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6;
        Hole(cr, 42 + 23 * std::cos(a), 58 + 23 * std::sin(a), 4);
    }
    const double a0 = -kPi * 0.62, a1 = -kPi * 0.05;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 42, 58, 54, a0, a1);
    cairo_arc_negative(cr, 42, 58, 44, a1, a0);
    cairo_close_path(cr);
}

void Tyre(cairo_t* cr) {
    // A tyre from the side: a fat ring with tread grooves, round a plain rim.
    Ring(cr, 50, 50, 46, 26);
    for (int i = 0; i < 14; ++i) {
        // Grooves wound against the ring, so each is cut out of it.
        const double a = 2 * kPi * i / 14, b = a + 0.16;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 50 + 31 * std::cos(a), 50 + 31 * std::sin(a));
        cairo_line_to(cr, 50 + 31 * std::cos(b), 50 + 31 * std::sin(b));
        cairo_line_to(cr, 50 + 40 * std::cos(b + 0.12), 50 + 40 * std::sin(b + 0.12));
        cairo_line_to(cr, 50 + 40 * std::cos(a + 0.12), 50 + 40 * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    Circle(cr, 50, 50, 16);
}

void Bumper(cairo_t* cr, double dir) {
    // The car's end in profile: the wing and wheel arch, with the bumper standing out in front.
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, dir, 1);
    Polygon(cr, {{-46, -10}, {4, -10}, {24, -2}, {24, 18}, {-46, 18}});
    RoundedRect(cr, 20, 4, 26, 24, 8);  // the bumper
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, -16, 18, 18, 0, kPi);  // the wheel arch as a hole
    cairo_close_path(cr);
    Circle(cr, -16, 22, 13);
    cairo_restore(cr);
}

void Spoiler(cairo_t* cr) {
    // A wing on two struts over the boot lid.
    SmoothClosed(cr, {{6, 30},
                      {6, 30},
                      {50, 16},
                      {94, 24},
                      {94, 24},
                      {92, 36},
                      {92, 36},
                      {50, 32},
                      {8, 40},
                      {8, 40}});
    Bar(cr, 30, 36, 30, 66, 10);
    Bar(cr, 70, 34, 70, 66, 10);
    RoundedRect(cr, 10, 64, 80, 18, 6);
}

void GlassFilm(cairo_t* cr) {
    // A side window with tint stripes left clear, so the film reads as a glass.
    Polygon(cr, {{8, 82}, {30, 24}, {80, 24}, {94, 82}});
    for (int i = 0; i < 3; ++i) {
        const double x = 34 + i * 18;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x - 16, 72);
        cairo_line_to(cr, x - 10, 72);
        cairo_line_to(cr, x + 6, 34);
        cairo_close_path(cr);  // wound against the window: each stripe is a hole
    }
}

void Spring(cairo_t* cr) {
    // A coil spring between two seats.
    RoundedRect(cr, 20, 4, 60, 12, 5);
    RoundedRect(cr, 20, 84, 60, 12, 5);
    const int turns = 5;
    for (int i = 0; i < turns; ++i) {
        const double y = 18 + i * 13;
        Bar(cr, 28, y, 72, y + 6.5, 9);
        Bar(cr, 72, y + 6.5, 28, y + 13, 9);
    }
}

void Phone(cairo_t* cr) {
    // A phone buzzing: the handset with its screen as a hole, two shake marks at each side.
    RoundedRect(cr, 32, 8, 36, 84, 8);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 62, 18, -24, 58);
    Bar(cr, 18, 30, 12, 50, 7);
    Bar(cr, 12, 50, 18, 70, 7);
    Bar(cr, 82, 30, 88, 50, 7);
    Bar(cr, 88, 50, 82, 70, 7);
}

void Neon(cairo_t* cr) {
    // A low car in profile with a light strip glowing on the road beneath it.
    Polygon(cr, {{4, 46}, {22, 44}, {36, 28}, {66, 28}, {80, 42}, {96, 46}, {96, 60}, {4, 60}});
    Circle(cr, 26, 62, 11);
    Circle(cr, 74, 62, 11);
    Bar(cr, 10, 90, 90, 90, 9);
}

void BowLoop(cairo_t* cr, double cx, double cy, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    Ellipse(cr, 0, 0, 15, 8);
    cairo_new_sub_path(cr);
    cairo_scale(cr, 1, 0.4);
    cairo_arc_negative(cr, 2, 0, 7, 2 * kPi, 0);  // the loop's eye, wound against it
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Gift(cairo_t* cr) {
    // A present: box and lid in two halves either side of the ribbon, a bow tied on top.
    RoundedRect(cr, 16, 54, 28, 38, 4);
    RoundedRect(cr, 56, 54, 28, 38, 4);
    RoundedRect(cr, 8, 36, 36, 16, 4);
    RoundedRect(cr, 56, 36, 36, 16, 4);
    BowLoop(cr, 36, 24, -0.45);
    BowLoop(cr, 64, 24, 0.45);
    Circle(cr, 50, 30, 7);
}

void CourseFlag(cairo_t* cr) {
    // A chequered flag on its pole: the course of the day.
    Bar(cr, 20, 8, 20, 94, 9);
    Polygon(cr, {{24, 10}, {86, 10}, {86, 54}, {24, 54}});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row + col) % 2 == 1) {
                cairo_new_sub_path(cr);
                const double x = 26 + col * 15, y = 12 + row * 14;
                cairo_rectangle(cr, x + 13, y, -13, 12);  // the dark squares as holes
            }
}

void Ghost(cairo_t* cr) {
    // A sheet ghost: a dome over a wavy hem, with two eyes.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 44, 34, kPi, 2 * kPi);
    cairo_line_to(cr, 84, 90);
    for (int i = 0; i < 4; ++i) {
        const double x = 84 - 17 * (i + 0.5);
        cairo_curve_to(cr, x + 6, 78, x - 6, 78, x - 8.5, 90);
    }
    cairo_line_to(cr, 16, 44);
    cairo_close_path(cr);
    Hole(cr, 38, 46, 7);
    Hole(cr, 62, 46, 7);
}

void ChainLink(cairo_t* cr, double cx, double cy) {
    // One link of a chain, leaning like the slash of a web address.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    RoundedRect(cr, -26, -14, 52, 28, 14);
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 14, -5, -28, 10);
    cairo_restore(cr);
}

void Link(cairo_t* cr) {
    ChainLink(cr, 34, 66);
    ChainLink(cr, 66, 34);
}

}  // namespace

std::vector<IconArt::Icon> IconArt::Icons() const {
    return {
        {"pause", Pause, {}},
        {"play", Play, {}},
        {"horn", Horn, {}},
        {"settings", Gear, {}},
        {"missions", Clipboard, {}},
        {"share", Share, {}},
        {"upgrade", Upgrade, {}},
        {"paint", Brush, {}},
        {"wheel", WheelGlyph, {}},
        {"caliper", Caliper, {}},
        {"tyre", Tyre, {}},
        {"bumper_front", [](cairo_t* cr) { Bumper(cr, 1); }, {}},
        {"bumper_rear", [](cairo_t* cr) { Bumper(cr, -1); }, {}},
        {"spoiler", Spoiler, {}},
        {"glass_film", GlassFilm, {}},
        {"suspension", Spring, {}},
        {"neon", Neon, {}},
        {"phone", Phone, {}},
        {"close", Close, {}},
        {"back", [](cairo_t* cr) { Arrow(cr, 1); }, {}},
        {"arrow_left", [](cairo_t* cr) { Chevron(cr, 1); }, {}},
        {"arrow_right", [](cairo_t* cr) { Chevron(cr, -1); }, {}},
        {"garage", Garage, {}},
        {"retry", Retry, {}},
        {"music", Music, {}},
        {"sound", Sound, {}},
        {"check", Check, {}},
        {"gift", Gift, {}},
        {"course_flag", CourseFlag, {}},
        {"ghost", Ghost, {}},
        {"link", Link, {}},
        {"coin", {}, [](cairo_t* cr) { PickupArt::DrawCoin(cr, 50, 50, 46, palette::kGold, "₺"); }},
        {"diamond", {}, Diamond},
        {"fuel", {}, [](cairo_t* cr) { PickupArt::DrawFuelCan(cr, 12, 4, 76, 92); }},
        {"lock", {}, Lock},
        {"star_full", {}, [](cairo_t* cr) { StarIcon(cr, true); }},
        {"star_empty", {}, [](cairo_t* cr) { StarIcon(cr, false); }},
    };
}

void IconArt::PaintGlyph(cairo_t* cr, const Glyph& glyph) const {
    // Non-zero winding: holes are drawn the other way round, overlaps stay filled.
    cairo_save(cr);
    cairo_translate(cr, 0, 4);
    glyph(cr);
    Outline(cr, Color::Grey(0, 0.35), 12);
    FillColor(cr, Color::Grey(0, 0.35));
    cairo_restore(cr);
    cairo_new_path(cr);
    glyph(cr);
    Outline(cr, palette::kInk, 9);
    FillVertical(cr, 0, 100, Color::Grey(1), Color::Hex(0xe4e9f2));
    cairo_new_path(cr);
}

void IconArt::Generate(AssetWriter& out) const {
    for (const Icon& icon : Icons()) {
        Canvas c(kSize, kSize);
        // Glyphs are designed in a 100 box; a margin keeps the outline and shadow inside.
        cairo_translate(c.cr(), kSize * 0.1, kSize * 0.08);
        cairo_scale(c.cr(), kSize * 0.008, kSize * 0.008);
        if (icon.glyph)
            PaintGlyph(c.cr(), icon.glyph);
        else
            icon.painted(c.cr());
        out.Save(c, "icons/" + icon.name + ".png");
    }
}

}  // namespace artgen
