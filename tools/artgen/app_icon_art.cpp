#include "app_icon_art.h"

#include "asset_writer.h"
#include "canvas.h"
#include "pickup_art.h"
#include "shapes.h"

#include <string>

namespace artgen {

namespace {

constexpr Color kNight = Color::Hex(0x1b2a3a);  // the page's background

// The scene in a 100 x 100 box: sky, a hill, the car on its crest and a coin above it.
void Scene(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 100, 100);
    FillVertical(cr, 0, 100, Color::Hex(0xff9a5a), Color::Hex(0x7a3e6a));
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 78);
    cairo_curve_to(cr, 25, 58, 60, 56, 100, 70);
    cairo_line_to(cr, 100, 100);
    cairo_line_to(cr, 0, 100);
    cairo_close_path(cr);
    FillVertical(cr, 56, 100, palette::kGreen, palette::kGreen.Darker(0.45));
    cairo_new_path(cr);
    // The car, nose up on the slope.
    cairo_save(cr);
    cairo_translate(cr, 44, 56);
    cairo_rotate(cr, -0.12);
    Polygon(cr,
            {{-26, -2}, {-20, -4}, {-12, -16}, {8, -16}, {16, -6}, {28, -4}, {28, 6}, {-26, 6}});
    FillVertical(cr, -16, 6, palette::kRed.Lighter(0.15), palette::kRed.Darker(0.2));
    Outline(cr, palette::kInk, 2.5);
    cairo_new_path(cr);
    Polygon(cr, {{-9, -13}, {6, -13}, {11, -6}, {-13, -6}});
    FillColor(cr, Color::Hex(0xbfe6ff));
    cairo_new_path(cr);
    for (double x : {-15.0, 17.0}) {
        Circle(cr, x, 7, 7);
        FillColor(cr, palette::kInk);
        cairo_new_path(cr);
        Circle(cr, x, 7, 3);
        FillColor(cr, palette::kSilver);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    PickupArt::DrawCoin(cr, 76, 24, 13, palette::kGold, "₺");
}

void Draw(AssetWriter& out, int size, bool maskable, const std::string& name) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, size, size);
    FillColor(cr, kNight);
    cairo_new_path(cr);
    // A maskable icon may be cut to any shape inside its middle 80 %; the plain one is a tile
    // with rounded corners on the navy.
    const double inset = maskable ? 0.0 : size * 0.06;
    const double box = size - 2 * inset;
    cairo_save(cr);
    RoundedRect(cr, inset, inset, box, box, maskable ? 0 : box * 0.18);
    cairo_clip(cr);
    cairo_translate(cr, inset, inset);
    cairo_scale(cr, box / 100, box / 100);
    Scene(cr);
    cairo_restore(cr);
    out.Save(c, "app/" + name + ".png");
}

}  // namespace

void AppIconArt::Generate(AssetWriter& out) const {
    for (int size : {180, 192, 512}) Draw(out, size, false, "icon_" + std::to_string(size));
    Draw(out, 512, true, "icon_maskable_512");
}

}  // namespace artgen
