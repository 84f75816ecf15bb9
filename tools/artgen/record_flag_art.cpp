/*
 * Paints a flag from back to front, pole, star, pennant and word, and saves it as one picture.
 * Draw works in fractions of the size it is given, so Generate must pass the canvas's own
 * dimensions.
 */
#include "record_flag_art.h"

#include "asset_writer.h"
#include "canvas.h"
#include "shapes.h"

namespace artgen {

void RecordFlagArt::Draw(cairo_t* cr, double w, double h) const {
    const double edge = w * 0.025;
    RoundedRect(cr, w * 0.06, h * 0.05, w * 0.06, h * 0.93, w * 0.03);
    FillVertical(cr, 0, h, Color::Grey(0.95), Color::Grey(0.55));
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    Star(cr, w * 0.09, h * 0.05, w * 0.085, w * 0.04, 5);
    FillColor(cr, palette::kGold);
    Outline(cr, palette::kInk, edge * 0.8);
    cairo_new_path(cr);
    // A pennant waving off the pole, wide enough for its word.
    const double fx = w * 0.12, fy = h * 0.09, fw = w * 0.84, fh = h * 0.3;
    cairo_move_to(cr, fx, fy);
    cairo_curve_to(cr, fx + fw * 0.4, fy - fh * 0.12, fx + fw * 0.7, fy + fh * 0.1, fx + fw,
                   fy + fh * 0.04);
    cairo_line_to(cr, fx + fw * 0.86, fy + fh * 0.52);
    cairo_line_to(cr, fx + fw, fy + fh);
    cairo_curve_to(cr, fx + fw * 0.7, fy + fh * 1.08, fx + fw * 0.4, fy + fh * 0.9, fx, fy + fh);
    cairo_close_path(cr);
    FillVertical(cr, fy, fy + fh, palette::kRed.Lighter(0.15), palette::kRed.Darker(0.2));
    Outline(cr, palette::kInk, edge);
    cairo_new_path(cr);
    // The swallowtail notch cuts in to 0.86 of the cloth, so the word is centred at 0.44, near the
    // middle of the uncut part, and not at 0.5.
    CentredText(cr, "REKOR", fx + fw * 0.44, fy + fh * 0.5, fh * 0.42, palette::kWhite,
                palette::kInk, edge * 1.2);
}

void RecordFlagArt::Generate(AssetWriter& out) const {
    Canvas flag(320, 400);
    Draw(flag.cr(), 320, 400);
    out.Save(flag, "pickups/record_flag.png");
}

}  // namespace artgen
