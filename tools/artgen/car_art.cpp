/*
 * Draws side views of the garage cars as separate PNG layers and swappable parts, and builds the
 * JSON that tells how to assemble them. Each design goes through the list of parts; a part is
 * painted on its own canvas in one shared metre frame, saved cropped, and recorded with the offset
 * that puts it back in place. The uncropped canvases are kept until the car's preview sheet has
 * been composed from them. Tintable parts are painted in light greys because a colour is
 * multiplied in later, and the order numbers decide what covers what, so the drawing methods rely
 * on one another's overlaps and holes.
 */
#include "car_art.h"

#include <algorithm>
#include <cmath>

#include "asset_writer.h"
#include "canvas.h"
#include "shapes.h"

namespace artgen {

namespace {

// The shared frame every part of a car is drawn in, in metres.
constexpr double kFrameLeft = -3.0;
// Y points up, so the frame reaches from 2.3 m above the axle line down to 2.3 - 3.2 = -0.9 m. Art
// outside these limits is cut off.
constexpr double kFrameTop = 2.3;
constexpr double kFrameWidth = 6.0;
constexpr double kFrameHeight = 3.2;
constexpr double kPpm = CarArt::kPixelsPerMetre;
constexpr double kEdge = 0.035;  // outline width, metres

// Tintable parts are drawn in these greys: the tint colour multiplies them.
const Color kPaintHigh = Color::Grey(1.0);
const Color kPaintMid = Color::Grey(0.88);
const Color kPaintLow = Color::Grey(0.64);
// Where this appears in a part with the "paint" tint it is multiplied as well, which can only make
// it darker.
const Color kTrim = Color::Hex(0x2c3039);

// Maps metres to pixels: a point (x, y) lands at ((x + 3.0) * kPpm, (2.3 - y) * kPpm). The
// negative y scale turns the picture y-up, so the drawing methods can work in metres with the axle
// line at y = 0.
std::unique_ptr<Canvas> FrameCanvas() {
    auto c = std::make_unique<Canvas>(int(kFrameWidth * kPpm), int(kFrameHeight * kPpm));
    cairo_translate(c->cr(), -kFrameLeft * kPpm, kFrameTop * kPpm);
    cairo_scale(c->cr(), kPpm, -kPpm);
    return c;
}

// The list must not be empty, since the search starts from its first point. The same holds for
// Bottom.
double Top(const std::vector<Point>& pts) {
    double t = pts.front().y;
    for (const Point& p : pts) t = std::max(t, p.y);
    return t;
}
double Bottom(const std::vector<Point>& pts) {
    double b = pts.front().y;
    for (const Point& p : pts) b = std::min(b, p.y);
    return b;
}

/// Painted-metal shade over y0 (top) .. y1 (bottom) of a tintable part.
void FillPaint(cairo_t* cr, double y0, double y1) {
    // Fills the current path. The callers stroke that same path next and then clear it, so the
    // fill has to come before the outline or it would cover the inner half of the line.
    FillStops(cr, {0, y0}, {0, y1}, {{0, kPaintHigh}, {0.45, kPaintMid}, {1, kPaintLow}});
}

/// Chrome or steel: bright bands over a darker base.
void FillChrome(cairo_t* cr, double y0, double y1, const Color& base) {
    FillStops(cr, {0, y0}, {0, y1},
              {{0, base.Lighter(0.5)}, {0.35, base}, {0.55, base.Darker(0.35)}, {1, base}});
}

// Takes two opposite corners in either order and turns them into the lowest corner plus a size, so
// callers may give the top or the bottom edge first.
void Rect(cairo_t* cr, double x0, double y0, double x1, double y1, double radius) {
    RoundedRect(cr, std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0),
                radius);
}

/// A tube (bull bar, roll bar): ink edge, steel core, thin highlight.
void Tube(cairo_t* cr, double width) {
    // The same open path is stroked three times, widest first, so each stroke leaves a rim of the
    // one below. For a width of 0.05 the ink is 0.05 + 2 * 0.035 * 0.7 = 0.099 wide, and the
    // highlight 0.0125.
    Outline(cr, palette::kInk, width + 2 * kEdge * 0.7);
    Outline(cr, Color::Hex(0x7d848f), width);
    cairo_save(cr);
    cairo_translate(cr, 0, width * 0.2);
    Outline(cr, Color::Grey(1, 0.6), width * 0.25);
    cairo_restore(cr);
    // The path outlives the strokes; clearing it keeps a second tube from stroking the first one
    // again.
    cairo_new_path(cr);
}

/// Text in the y-up car frame.
void FrameText(cairo_t* cr, const char* text, Point at, double size, const Color& fill) {
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    // The frame has y pointing up, which would turn glyphs upside down. Flipping y around the
    // text's own position sets them upright without moving them.
    cairo_scale(cr, 1, -1);
    CentredText(cr, text, 0, 0, size, fill, palette::kInk, 0);
    cairo_restore(cr);
}

/// The last bumper of each end is bare steel, the others are painted with the body.
std::string BumperTint(int variant) {
    // Variant 2 reaches the default branch of both bumper methods, which paints steel in its own
    // colours; an empty tint leaves those unchanged.
    return variant == 2 ? "" : "paint";
}

nlohmann::json Vec(double x, double y) {
    return nlohmann::json::array({x, y});
}

}  // namespace

// The order numbers leave 1 to 3 for the tyre, caliper and rim listed in WheelsManifest, between
// the chassis at 0 and the body at 4. Spoilers sit at 3 so that the body hides their feet, and
// bumpers at 8 cover the body's ends. The callbacks capture this object, so the list must not
// outlive it.
std::vector<CarArt::Part> CarArt::Parts() const {
    std::vector<Part> parts = {
        {"layers", "chassis", 0, "",
         [this](cairo_t* cr, const CarDesign& d) { DrawChassis(cr, d); }},
        {"layers", "body", 4, "paint",
         [this](cairo_t* cr, const CarDesign& d) { DrawBody(cr, d); }},
        {"layers", "glass", 5, "glass",
         [this](cairo_t* cr, const CarDesign& d) { DrawGlass(cr, d); }},
        {"layers", "details", 6, "",
         [this](cairo_t* cr, const CarDesign& d) { DrawDetails(cr, d); }},
        {"layers", "lights", 7, "", [this](cairo_t* cr, const CarDesign& d) { DrawLights(cr, d); }},
    };
    // The index is captured by value, because the callback runs after the loop has ended.
    for (int i = 0; i < kFrontBumpers; ++i) {
        parts.push_back(
            {"frontBumpers", "front_bumper_" + std::to_string(i), 8, BumperTint(i),
             [this, i](cairo_t* cr, const CarDesign& d) { DrawFrontBumper(cr, d, i); }});
    }
    for (int i = 0; i < kRearBumpers; ++i) {
        parts.push_back({"rearBumpers", "rear_bumper_" + std::to_string(i), 8, BumperTint(i),
                         [this, i](cairo_t* cr, const CarDesign& d) { DrawRearBumper(cr, d, i); }});
    }
    // Starts at 1 because variant 0 means no spoiler; it has no picture and appears as null in the
    // car's entry.
    for (int i = 1; i < kSpoilers; ++i) {
        parts.push_back({"spoilers", "spoiler_" + std::to_string(i), 3, "paint",
                         [this, i](cairo_t* cr, const CarDesign& d) { DrawSpoiler(cr, d, i); }});
    }
    return parts;
}

// Expects wheelParts to hold "tyres", "rims" and "caliper". The wheel pictures are shared: each
// car refers to the same files and gives them its own size.
nlohmann::json CarArt::Generate(AssetWriter& out, const nlohmann::json& wheelParts) const {
    nlohmann::json cars = nlohmann::json::array();
    for (const CarDesign& design : GarageCarDesigns())
        cars.push_back(DrawCar(out, design, wheelParts));
    return {
        {"pixelsPerMetre", kPixelsPerMetre},
        {"frame",
         "metres; x forward (the course runs towards +x), y up; origin midway between the axle "
         "centres. offset is where the picture's pivot sits in that frame; pivot is a fraction "
         "of the picture from its left and bottom edges. Higher order draws in front."},
        {"tints",
         "paint: light grey art for a paint colour to multiply; glass: the film colour with the "
         "film opacity as alpha; empty: drawn in its own colours"},
        {"cars", cars},
    };
}

nlohmann::json CarArt::DrawCar(AssetWriter& out, const CarDesign& d,
                               const nlohmann::json& wheelParts) const {
    // The leading null keeps array index and variant number equal: spoilers[1] is spoiler_1. The
    // other arrays start empty and are filled in the order of Parts().
    nlohmann::json car = {{"id", d.id},
                          {"frontBumpers", nlohmann::json::array()},
                          {"rearBumpers", nlohmann::json::array()},
                          {"spoilers", nlohmann::json::array({nullptr})}};
    std::vector<Drawn> drawn;
    for (const Part& part : Parts()) {
        auto frame = FrameCanvas();
        part.draw(frame->cr(), d);
        const std::string file = "cars/" + d.id + "/" + part.name + ".png";
        const PixelRect r = out.SaveCropped(*frame, file);
        // The crop rectangle is in frame pixels, so its centre divided by the scale and shifted by
        // the frame's corner gives the offset in metres. With a crop starting 1 m from the left
        // edge and 2 m wide, the centre is 2 m in and the x offset is -3 + 2 = -1. The y term is
        // subtracted because pixel rows run downwards.
        nlohmann::json entry = {
            {"file", file},
            {"size", Vec(r.width / kPpm, r.height / kPpm)},
            {"offset", Vec(kFrameLeft + (r.x + r.width / 2.0) / kPpm,
                           kFrameTop - (r.y + r.height / 2.0) / kPpm)},
            {"pivot", Vec(0.5, 0.5)},
            {"order", part.order},
            {"tint", part.tint},
        };
        // Layers are looked up by name, while the exchangeable parts are appended to a list named
        // after their group.
        if (part.group == "layers") {
            car["layers"][part.name] = entry;
        } else {
            car[part.group].push_back(entry);
        }
        // Keeps the full frame rather than the crop, so the preview can stack parts at the same
        // position without using offsets. The canvas is moved away here, so nothing after this may
        // use it.
        drawn.push_back({part, std::move(frame)});
    }
    nlohmann::json outline = nlohmann::json::array();
    for (size_t i = 0; i < d.shell.size(); ++i) {
        const Point& p = d.shell[i];
        // Drops a point equal to the one before it, so A, A, B becomes A, B and the outline gets
        // no zero-length edge there. Exact comparison suits repeated points that are copies of
        // each other. The last point is not compared with the first.
        if (i > 0 && p.x == d.shell[i - 1].x && p.y == d.shell[i - 1].y) continue;
        outline.push_back(Vec(p.x, p.y));
    }
    car["bodyOutline"] = outline;
    // Measured between the design's two ends; bumpers reach further out and are not counted.
    car["length"] = d.frontX - d.rearX;
    car["wheels"] = WheelsManifest(d, wheelParts);
    WritePreview(out, d, drawn);
    return car;
}

nlohmann::json CarArt::WheelsManifest(const CarDesign& d, const nlohmann::json& wheelParts) const {
    // The design stores a radius, but the pictures need full width and height: a radius of 0.35
    // gives 0.7 by 0.7 m.
    const double tyreSize = 2 * d.wheelRadius;
    const double rimSize = tyreSize * WheelArt::kRimFraction;
    nlohmann::json tyres = nlohmann::json::array(), rims = nlohmann::json::array();
    // The const subscript of nlohmann::json needs an existing key; it does not add a missing one.
    for (const auto& t : wheelParts["tyres"]) {
        tyres.push_back({{"id", t["id"]},
                         {"file", t["file"]},
                         {"size", Vec(tyreSize, tyreSize)},
                         {"rimSize", t["rimSize"]},
                         {"order", 1},
                         {"tint", ""}});
    }
    for (const auto& r : wheelParts["rims"]) {
        rims.push_back({{"id", r["id"]},
                        {"file", r["file"]},
                        {"size", Vec(rimSize, rimSize)},
                        {"order", 3},
                        {"tint", "paint"}});
    }
    // Both wheels sit at y = 0 because the axle line is the frame's origin. Order 2 puts the
    // caliper over the tyre and behind the rim, so it shows between the spokes.
    return {
        {"radius", d.wheelRadius},
        {"positions",
         {{{"name", "rear"}, {"position", Vec(d.RearWheelX(), 0)}},
          {{"name", "front"}, {"position", Vec(d.FrontWheelX(), 0)}}}},
        {"note",
         "tyre, caliper and rim pictures are centred on the axle (pivot 0.5, 0.5); the "
         "caliper does not turn with the wheel; rims take the tyre's rimSize as scale"},
        {"tyres", tyres},
        {"rims", rims},
        {"caliper",
         {{"file", wheelParts["caliper"]},
          {"size", Vec(rimSize, rimSize)},
          {"offset", Vec(0, 0)},
          {"order", 2},
          {"tint", "paint"}}},
    };
}

void CarArt::PaintWheels(Canvas& target, const CarDesign& d, int tyre, int rim,
                         const Color& rimTint, const Color& caliperTint) const {
    const double radius = d.wheelRadius * kPpm;
    // The rim and caliper are sized to this tyre's inner fraction, so tyres with different
    // openings are still filled.
    const double rimRadius = radius * WheelArt::Tyres()[tyre].inner;
    for (double x : {d.RearWheelX(), d.FrontWheelX()}) {
        // Repeats FrameCanvas's mapping by hand, since wheels are drawn in pixels: an axle at x =
        // 1.2 m lies (1.2 + 3.0) * kPpm from the left.
        const double px = (x - kFrameLeft) * kPpm, py = kFrameTop * kPpm;
        cairo_t* cr = target.cr();
        cairo_save(cr);
        // Drops whatever transform the target carries, since px and py are already device pixels.
        cairo_identity_matrix(cr);
        cairo_translate(cr, px, py);
        m_wheels.DrawTyre(cr, WheelArt::Tyres()[tyre], radius);
        cairo_restore(cr);
        struct Tinted {
            bool caliper;
            Color tint;
        };
        // The caliper comes first so that the rim is painted over it.
        for (const Tinted& layer : {Tinted{true, caliperTint}, Tinted{false, rimTint}}) {
            // Tint changes every pixel of a canvas, so each coloured layer gets one of its own.
            // Tinting on the target would recolour the tyre and chassis already there.
            Canvas part(target.width(), target.height());
            cairo_translate(part.cr(), px, py);
            if (layer.caliper)
                m_wheels.DrawCaliper(part.cr(), rimRadius);
            else
                m_wheels.DrawRim(part.cr(), rim, rimRadius);
            part.Tint(layer.tint);
            cairo_save(cr);
            cairo_identity_matrix(cr);
            cairo_set_source_surface(cr, part.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
}

// Stacks three finished cars in one sheet. For each look it picks one variant from each group,
// sorts the chosen parts by order, tints copies of them and blends them back to front, with the
// wheels slipped in after the chassis.
void CarArt::WritePreview(AssetWriter& out, const CarDesign& d,
                          const std::vector<Drawn>& parts) const {
    // Three looks per car, each with other bumpers and spoiler, to check that every part fits.
    const Color paints[] = {Color::Hex(0xe23b3b), Color::Hex(0x2f7de1), Color::Hex(0xf2c230)};
    const Color rims[] = {Color::Grey(0.9), Color::Hex(0x3a3d44), Color::Hex(0xffd36b)};
    const int frameW = int(kFrameWidth * kPpm), frameH = int(kFrameHeight * kPpm);
    Canvas sheet(frameW, frameH * 3);
    for (int look = 0; look < 3; ++look) {
        Canvas frame(frameW, frameH);
        auto paintPart = [&](const Drawn& p) {
            Canvas copy(frameW, frameH);
            // Tint works in place and the frames serve all three looks, so the colour goes on a
            // copy. Tinting the stored frame would multiply the second paint into the first.
            p.frame->CopyTo(copy, {0, 0, frameW, frameH});
            if (p.part.tint == "paint") copy.Tint(paints[look]);
            // The film gets denser from look to look: alpha 0.2, 0.4, then 0.6.
            if (p.part.tint == "glass") copy.Tint(Color::Hex(0x1d2b3a, 0.2 + 0.2 * look));
            cairo_set_source_surface(frame.cr(), copy.surface(), 0, 0);
            cairo_paint(frame.cr());
        };
        auto wanted = [&](const Drawn& p) {
            if (p.part.group == "layers") return true;
            // Reads the variant from the last character of the name, so "rear_bumper_2" gives 2.
            // This works for single-digit variants. Spoilers are numbered from 1, so look 0 shows
            // spoiler_1.
            const int variant = p.part.name.back() - '0';
            return p.part.group == "spoilers" ? variant == look + 1 : variant == look;
        };
        // Holds pointers into parts, which stays unchanged while they are in use.
        std::vector<const Drawn*> order;
        for (const Drawn& p : parts)
            if (wanted(p)) order.push_back(&p);
        // A stable sort keeps parts of equal order as Parts() listed them, so the front bumper
        // stays ahead of the rear one at order 8.
        std::stable_sort(order.begin(), order.end(), [](const Drawn* a, const Drawn* b) {
            return a->part.order < b->part.order;
        });
        bool wheelsDone = false;
        for (const Drawn* p : order) {
            // Wheels are not among the parts, so they are painted just before the first part above
            // order 0: over the chassis liners, under the spoiler and body.
            if (!wheelsDone && p->part.order > 0) {
                // The three looks use tyres 0, 1, 2 and rims 0, 2, 4.
                PaintWheels(frame, d, look % 4, (look * 2) % 5, rims[look], Color::Hex(0xe8402f));
                wheelsDone = true;
            }
            paintPart(*p);
        }
        cairo_set_source_surface(sheet.cr(), frame.surface(), 0, look * frameH);
        cairo_paint(sheet.cr());
    }
    out.Save(sheet, "preview/car_" + d.id + ".png");
}

void CarArt::DrawChassis(cairo_t* cr, const CarDesign& d) const {
    // Cabin seen through the glass.
    SmoothClosed(cr, d.glass);
    // The gradient ends at the belt line, as it does for the glass layer that is laid over this
    // cabin.
    FillVertical(cr, Top(d.glass), d.beltY, Color::Hex(0x3a4150), Color::Hex(0x1f232c));
    Outline(cr, Color::Hex(0x1f232c), 0.06);
    cairo_new_path(cr);
    const double seatX =
        d.pillars.empty() ? (d.glass[0].x + d.glass.back().x) / 2 : d.pillars[0] + 0.3;
    // The seat back stands 0.3 m ahead of the first pillar, or midway between the first and last
    // glass points if the design has no pillars. A pillar at -0.2 puts it at x = 0.1.
    Rect(cr, seatX - 0.09, d.beltY + 0.12, seatX + 0.09, d.beltY + 0.34, 0.06);
    FillColor(cr, Color::Hex(0x4a5263));
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, d.glass[0].x - 0.28, d.beltY + 0.1);
    // A negative angle turns clockwise in this y-up frame, so the top of the thin ellipse leans
    // forward by 0.15 * sin(0.5), about 0.07 m.
    cairo_rotate(cr, -0.5);
    Ellipse(cr, 0, 0, 0.03, 0.15);
    Outline(cr, Color::Hex(0x15171c), 0.04);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Wheel arch liners, inside the shell only.
    cairo_save(cr);
    SmoothClosed(cr, d.shell);
    // Without this clip the liner circles would show as full discs below the car. The clip also
    // consumes the path, so the circles start from an empty one.
    cairo_clip(cr);
    for (double x : {d.RearWheelX(), d.FrontWheelX()}) {
        Circle(cr, x, 0, d.ArchRadius());
        FillRadial(cr, {x, 0}, d.ArchRadius(), Color::Hex(0x2a2d33), Color::Hex(0x101114));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    // Underbody and exhaust.
    Rect(cr, d.rearX + 0.3, d.sillY - 0.06, d.frontX - 0.3, d.sillY + 0.12, 0.05);
    // Reaches 0.06 m below the sill and 0.12 m above it; the body layer covers the upper part,
    // leaving a dark strip underneath.
    FillColor(cr, Color::Hex(0x1b1d22));
    cairo_new_path(cr);
    const double pipeY = d.bumperY - d.bumperHeight / 2 - 0.02;
    // The pipe is centred 0.02 m under the bumper's lower edge and is 0.08 m thick, so its top
    // 0.02 m tucks behind the bumper and 0.06 m hangs below.
    Rect(cr, d.rearX - 0.08, pipeY - 0.04, d.rearX + 0.6, pipeY + 0.04, 0.03);
    FillChrome(cr, pipeY + 0.04, pipeY - 0.04, Color::Hex(0x9aa1ab));
    Outline(cr, palette::kInk, kEdge * 0.6);
    cairo_new_path(cr);
}

void CarArt::DrawBody(cairo_t* cr, const CarDesign& d) const {
    const double top = Top(d.shell), bottom = Bottom(d.shell);
    // Turns a height into a gradient position, 0 at the shell's top and 1 at its bottom. With a
    // top of 1.4 and a bottom of 0.2, y = 0.8 gives 0.6 / 1.2 = 0.5. The shell must have some
    // height, or this divides by zero. The stops below keep their sequence if the belt lies above
    // the crease by at least 0.04 of that height.
    auto at = [&](double y) { return std::clamp((top - y) / (top - bottom), 0.0, 1.0); };
    // Paints into a temporary group, so the clearing further down removes body paint and nothing
    // already on the target.
    cairo_push_group(cr);
    // Drawn before the shell, so that the shell's paint covers the part of the scoop that lies
    // within it.
    if (d.hoodScoop) {
        const double hx = d.FrontWheelX() - 0.35, hy = 0.70;
        SmoothClosed(cr, {{hx - 0.35, hy},
                          {hx - 0.35, hy},
                          {hx - 0.12, hy + 0.12},
                          {hx + 0.30, hy + 0.10},
                          {hx + 0.36, hy},
                          {hx + 0.36, hy}});
        FillPaint(cr, hy + 0.12, hy);
        Outline(cr, palette::kInk, kEdge);
        cairo_new_path(cr);
    }
    SmoothClosed(cr, d.shell);
    // Light greys only: the paint colour multiplies them. The belt and crease catch the light.
    FillStops(cr, {0, top}, {0, bottom},
              {{0, Color::Grey(0.97)},
               {at(d.beltY), Color::Grey(0.93)},
               {at(d.beltY) + 0.03, Color::Grey(0.84)},
               {at(d.creaseY) - 0.01, Color::Grey(0.95)},
               {at(d.creaseY), Color::Grey(1.0)},
               {at(d.creaseY) + 0.03, Color::Grey(0.83)},
               {1, Color::Grey(0.6)}});
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // A sky reflection on the upper panels.
    Rect(cr, d.rearX, d.beltY + 0.02, d.frontX, d.beltY + 0.06, 0.02);
    FillColor(cr, Color::Grey(1, 0.7));
    cairo_new_path(cr);
    // Each seam is a dark line with a thin light one 0.016 m ahead of it, which reads as a groove.
    // Both lean back by 0.02 m towards the sill.
    for (double x : d.doorSeams) {
        cairo_move_to(cr, x, d.beltY + 0.02);
        cairo_line_to(cr, x - 0.02, d.sillY + 0.05);
        Outline(cr, Color::Grey(0.35), 0.014);
        cairo_new_path(cr);
        cairo_move_to(cr, x + 0.016, d.beltY + 0.02);
        cairo_line_to(cr, x - 0.004, d.sillY + 0.05);
        Outline(cr, Color::Grey(1, 0.8), 0.01);
        cairo_new_path(cr);
    }
    // Lower sill in shadow.
    Rect(cr, d.rearX - 1, d.sillY - 0.2, d.frontX + 1, d.sillY + 0.14, 0);
    // The rectangle runs a metre past both ends and the shell clip trims it, so the shade follows
    // the body's shape.
    FillVertical(cr, d.sillY + 0.14, d.sillY, Color::Grey(0, 0), Color::Grey(0, 0.3));
    cairo_new_path(cr);
    cairo_restore(cr);
    Outline(cr, palette::kInk, kEdge);
    cairo_new_path(cr);
    // Wheel arches and windows are holes: the chassis and glass layers show there.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Both arches and the window are gathered into one path and cleared by a single fill.
    for (double x : {d.RearWheelX(), d.FrontWheelX()}) Circle(cr, x, 0, d.ArchRadius());
    SmoothClosed(cr, d.glass);
    cairo_fill(cr);
    // With CLEAR still set, the arch trim below would erase paint instead of adding it.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_save(cr);
    SmoothClosed(cr, d.shell);
    // Keeps the arch rings to the part inside the shell; otherwise they would close into full
    // circles under the car.
    cairo_clip(cr);
    for (double x : {d.RearWheelX(), d.FrontWheelX()}) {
        // The grey lip is 0.035 m wider in radius than the hole, and the ink ring drawn after it
        // covers its inner edge.
        Circle(cr, x, 0, d.ArchRadius() + 0.035);
        Outline(cr, Color::Grey(0.55), 0.05);
        cairo_new_path(cr);
        Circle(cr, x, 0, d.ArchRadius());
        Outline(cr, palette::kInk, kEdge * 1.4);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void CarArt::DrawGlass(cairo_t* cr, const CarDesign& d) const {
    SmoothClosed(cr, d.glass);
    // Light greys again: the film colour multiplies them, and its alpha sets how much of the cabin
    // shows through.
    FillVertical(cr, Top(d.glass), d.beltY, Color::Grey(0.95), Color::Grey(0.74));
    cairo_save(cr);
    cairo_clip(cr);
    // Two reflection streaks leaning back, as on a car driving under an open sky.
    const double h = Top(d.glass) - d.beltY;
    // Each entry is the streak's left edge at the belt, its width and its opacity. The top edge is
    // moved back by 0.6 of the glass height, so 0.5 m of glass leans a streak by 0.3 m. The clip
    // cuts off whatever leaves the window.
    for (const auto& [x, w, a] :
         {std::tuple{d.glass[0].x - 0.35, 0.22, 0.85}, std::tuple{d.glass[0].x - 0.7, 0.08, 0.6}}) {
        Polygon(cr, {{x, d.beltY},
                     {x + w, d.beltY},
                     {x + w - h * 0.6, d.beltY + h},
                     {x - h * 0.6, d.beltY + h}});
        FillColor(cr, Color::Grey(1, a));
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void CarArt::DrawDetails(cairo_t* cr, const CarDesign& d) const {
    // Window rubber and pillars.
    cairo_save(cr);
    SmoothClosed(cr, d.glass);
    // The pillar bars run 0.1 m past the window above and below, and this clip cuts them to its
    // curve.
    cairo_clip_preserve(cr);
    for (double x : d.pillars) {
        // Filling leaves the path in place, so each bar has to start from an empty one.
        cairo_new_path(cr);
        Rect(cr, x - 0.05, d.beltY - 0.1, x + 0.05, Top(d.glass) + 0.1, 0);
        FillColor(cr, kTrim);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    // Stroked after the pillars and outside the clip, so the rubber covers their ends and keeps
    // its full width on both sides of the glass edge.
    SmoothClosed(cr, d.glass);
    Outline(cr, kTrim, 0.045);
    cairo_new_path(cr);
    // Mirror at the foot of the windscreen.
    const Point m = {d.glass[0].x - 0.06, d.beltY + 0.06};
    Rect(cr, m.x - 0.07, m.y - 0.04, m.x + 0.08, m.y + 0.06, 0.035);
    FillVertical(cr, m.y + 0.06, m.y - 0.04, kTrim.Lighter(0.25), kTrim);
    Outline(cr, palette::kInk, kEdge * 0.7);
    cairo_new_path(cr);
    // Door handle just ahead of the rear door seam.
    const double hx = d.doorSeams.back() + 0.2, hy = d.beltY - 0.12;
    // The last door seam is taken as the rear one, so a design needs at least one seam even if it
    // has nothing else at the doors.
    Rect(cr, hx - 0.08, hy - 0.022, hx + 0.08, hy + 0.022, 0.02);
    FillChrome(cr, hy + 0.022, hy - 0.022, Color::Hex(0x8d949e));
    Outline(cr, palette::kInk, kEdge * 0.5);
    cairo_new_path(cr);
    // The rail's heights and its front end at x = -0.86 are fixed numbers, while its rear end
    // follows rearX. A design that sets openBed needs a shell that fits them.
    if (d.openBed) {
        // Bed rail cap and tailgate seam.
        Rect(cr, d.rearX + 0.04, 1.04, -0.86, 1.11, 0.02);
        FillColor(cr, kTrim);
        cairo_new_path(cr);
        cairo_move_to(cr, d.rearX + 0.14, 1.0);
        cairo_line_to(cr, d.rearX + 0.14, 0.14);
        Outline(cr, Color::Grey(0.2, 0.6), 0.014);
        cairo_new_path(cr);
    }
    // Needs at least two door seams, because the disc is centred between the first two: seams at
    // 0.6 and -0.4 put it at x = 0.1. The stripe keeps 0.08 m clear of both wheel arches.
    if (d.roundel) {
        const Point c = {(d.doorSeams[0] + d.doorSeams[1]) / 2, (d.beltY + d.creaseY) / 2 - 0.05};
        Circle(cr, c.x, c.y, 0.16);
        FillColor(cr, Color::Grey(0.98));
        Outline(cr, palette::kInk, kEdge * 0.8);
        cairo_new_path(cr);
        FrameText(cr, "7", c, 0.22, palette::kInk);
        // Rally stripe along the sill.
        Rect(cr, d.RearWheelX() + d.ArchRadius() + 0.08, d.sillY + 0.06,
             d.FrontWheelX() - d.ArchRadius() - 0.08, d.sillY + 0.11, 0.01);
        FillColor(cr, Color::Grey(0.98));
        cairo_new_path(cr);
    }
    // Fuel filler on the rear quarter.
    Circle(cr, d.RearWheelX() - 0.02, d.beltY - 0.14, 0.05);
    Outline(cr, Color::Grey(0.25, 0.7), 0.012);
    cairo_new_path(cr);
}

void CarArt::DrawLights(cairo_t* cr, const CarDesign& d) const {
    // Positions are lamp centres and sizes are full extents, so the rectangle goes half a size
    // each way. The corner radius follows the shorter side, which keeps it under half of it: a 0.3
    // by 0.2 lamp gets 0.09.
    const Point h = d.headlight, hs = d.headlightSize;
    Rect(cr, h.x - hs.x / 2, h.y - hs.y / 2, h.x + hs.x / 2, h.y + hs.y / 2,
         std::min(hs.x, hs.y) * 0.45);
    // The bright centre is moved forwards and up from the middle of the lamp, so the yellow
    // gathers at the lower rear corner.
    FillRadial(cr, {h.x + hs.x * 0.2, h.y + hs.y * 0.15}, std::max(hs.x, hs.y) * 0.7,
               Color::Grey(1), Color::Hex(0xffe58a));
    Outline(cr, palette::kInk, kEdge * 0.8);
    cairo_new_path(cr);
    Circle(cr, h.x + hs.x * 0.12, h.y, std::min(hs.x, hs.y) * 0.28);
    FillColor(cr, Color::Hex(0xfff8e0));
    Outline(cr, Color::Hex(0xc9a640), kEdge * 0.4);
    cairo_new_path(cr);
    const Point t = d.taillight, ts = d.taillightSize;
    Rect(cr, t.x - ts.x / 2, t.y - ts.y / 2, t.x + ts.x / 2, t.y + ts.y / 2,
         std::min(ts.x, ts.y) * 0.35);
    FillVertical(cr, t.y + ts.y / 2, t.y - ts.y / 2, Color::Hex(0xff6a5a), Color::Hex(0xb0121c));
    Outline(cr, palette::kInk, kEdge * 0.8);
    cairo_new_path(cr);
    // Side marker behind the front arch.
    const double mx = d.FrontWheelX() + d.ArchRadius() + 0.1;
    // The marker starts 0.05 m beyond the arch's edge on the nose side (+x), and hangs just below
    // the crease.
    Rect(cr, mx - 0.05, d.creaseY - 0.07, mx + 0.05, d.creaseY - 0.03, 0.02);
    FillColor(cr, Color::Hex(0xffa41c));
    Outline(cr, palette::kInk, kEdge * 0.4);
    cairo_new_path(cr);
}

// Works in a local frame whose origin is the car's front end at bumper height: positive x juts out
// ahead, negative x overlaps the body, and y runs from -h/2 to h/2. Being drawn at order 8, the
// overlap hides the body's end.
void CarArt::DrawFrontBumper(cairo_t* cr, const CarDesign& d, int variant) const {
    const double h = d.bumperHeight;
    cairo_save(cr);
    cairo_translate(cr, d.frontX, d.bumperY);
    switch (variant) {
        case 0:  // rounded stock bumper with a grille slot and a lower intake
            Rect(cr, -0.42, -h / 2, 0.1, h / 2, h * 0.42);
            FillPaint(cr, h / 2, -h / 2);
            Outline(cr, palette::kInk, kEdge);
            cairo_new_path(cr);
            // The grille slot and the lower intake form one path and share one fill.
            Rect(cr, -0.06, h * 0.05, 0.08, h * 0.3, 0.03);
            Rect(cr, -0.28, -h * 0.36, 0.02, -h * 0.14, 0.03);
            FillColor(cr, kTrim);
            cairo_new_path(cr);
            break;
        case 1:  // sport: sharper nose, vents and a splitter
            SmoothClosed(cr, {{-0.44, h / 2},
                              {-0.44, h / 2},
                              {0.08, h / 2},
                              {0.16, 0.0},
                              {0.14, -h / 2},
                              {0.14, -h / 2},
                              {-0.44, -h / 2},
                              {-0.44, -h / 2}});
            FillPaint(cr, h / 2, -h / 2);
            Outline(cr, palette::kInk, kEdge);
            cairo_new_path(cr);
            Polygon(cr, {{-0.3, -h * 0.3}, {0.06, -h * 0.3}, {0.1, h * 0.05}, {-0.2, h * 0.05}});
            FillColor(cr, kTrim);
            cairo_new_path(cr);
            // Four slats 0.08 m apart, from x = -0.24 to 0.0 at the foot, each leaning forward by
            // 0.08 m. They are stroked together after the loop.
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, -0.24 + i * 0.08, -h * 0.28);
                cairo_line_to(cr, -0.16 + i * 0.08, h * 0.03);
            }
            Outline(cr, Color::Grey(0.45), 0.012);
            cairo_new_path(cr);
            // The splitter juts out to 0.26, which is 0.1 m past the nose at 0.16, and overlaps
            // the bumper's lower edge slightly so no gap shows.
            Polygon(cr, {{-0.44, -h / 2 + 0.01},
                         {0.26, -h / 2 - 0.01},
                         {0.26, -h / 2 - 0.05},
                         {-0.44, -h / 2 - 0.05}});
            FillColor(cr, kTrim);
            Outline(cr, palette::kInk, kEdge * 0.6);
            cairo_new_path(cr);
            break;
        default:  // steel bull bar over a black bumper, with a skid plate
            Rect(cr, -0.4, -h / 2, 0.1, h / 2, 0.05);
            FillChrome(cr, h / 2, -h / 2, Color::Hex(0x3a3e47));
            Outline(cr, palette::kInk, kEdge);
            cairo_new_path(cr);
            Polygon(cr,
                    {{-0.3, -h / 2}, {0.14, -h / 2}, {0.08, -h / 2 - 0.08}, {-0.3, -h / 2 - 0.08}});
            FillChrome(cr, -h / 2, -h / 2 - 0.08, Color::Hex(0xa6adb7));
            Outline(cr, palette::kInk, kEdge * 0.7);
            cairo_new_path(cr);
            // One open path climbs from the bumper, bulges forward and bends back above it. It has
            // to be stroked rather than filled, which Tube does before clearing it.
            cairo_move_to(cr, -0.02, -h / 2 + 0.06);
            cairo_line_to(cr, 0.17, -h / 2 + 0.06);
            cairo_curve_to(cr, 0.22, 0, 0.22, h / 2 + 0.12, 0.16, h / 2 + 0.2);
            cairo_line_to(cr, -0.08, h / 2 + 0.24);
            Tube(cr, 0.05);
            // The thinner cross tube comes second, so it lies over the upright.
            cairo_move_to(cr, 0.2, -h * 0.1);
            cairo_line_to(cr, 0.0, -h * 0.1);
            Tube(cr, 0.035);
            break;
    }
    cairo_restore(cr);
}

void CarArt::DrawRearBumper(cairo_t* cr, const CarDesign& d, int variant) const {
    const double h = d.bumperHeight;
    cairo_save(cr);
    cairo_translate(cr, d.rearX, d.bumperY);
    // Mirroring x lets the measurements read as in DrawFrontBumper, with the overlap onto the body
    // at negative x.
    cairo_scale(cr, -1, 1);  // outwards is +x in here
    switch (variant) {
        case 0:  // stock, with a reflector
            Rect(cr, -0.4, -h / 2, 0.08, h / 2, h * 0.4);
            FillPaint(cr, h / 2, -h / 2);
            Outline(cr, palette::kInk, kEdge);
            cairo_new_path(cr);
            Rect(cr, -0.04, h * 0.02, 0.05, h * 0.22, 0.02);
            FillColor(cr, Color::Hex(0xd42a2a));
            cairo_new_path(cr);
            Rect(cr, -0.3, -h * 0.4, 0.04, -h * 0.26, 0.02);
            FillColor(cr, kTrim);
            cairo_new_path(cr);
            break;
        case 1:  // sport: diffuser fins and twin tips
            // The lower edge is raised by 0.04 m to make room for the diffuser, whose top lies
            // 0.02 m higher still and so overlaps the paint.
            Rect(cr, -0.42, -h / 2 + 0.04, 0.1, h / 2, h * 0.3);
            FillPaint(cr, h / 2, -h / 2);
            Outline(cr, palette::kInk, kEdge);
            cairo_new_path(cr);
            Polygon(cr, {{-0.4, -h / 2 + 0.06},
                         {0.12, -h / 2 + 0.06},
                         {0.16, -h / 2 - 0.04},
                         {-0.4, -h / 2 - 0.04}});
            FillColor(cr, kTrim);
            Outline(cr, palette::kInk, kEdge * 0.6);
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, -0.3 + i * 0.1, -h / 2 + 0.05);
                cairo_line_to(cr, -0.3 + i * 0.1, -h / 2 - 0.03);
            }
            Outline(cr, Color::Grey(0.5), 0.014);
            cairo_new_path(cr);
            // The tips are 0.06 m thick and 0.075 m apart, which leaves a gap of 0.015 m. With h =
            // 0.3 their centres lie at -0.054 and 0.021.
            for (double y : {-h * 0.18, -h * 0.18 + 0.075}) {
                Rect(cr, -0.05, y - 0.03, 0.16, y + 0.03, 0.03);
                FillChrome(cr, y + 0.03, y - 0.03, Color::Hex(0xb6bcc5));
                Outline(cr, palette::kInk, kEdge * 0.6);
                cairo_new_path(cr);
                // A dark ellipse near the outer end makes the tube look hollow.
                Ellipse(cr, 0.15, y, 0.012, 0.024);
                FillColor(cr, Color::Hex(0x15171b));
                cairo_new_path(cr);
            }
            break;
        default:  // black steel step with a tow ball
            // The top stops at 0.3 h instead of h/2, which makes this bumper lower than the other
            // two.
            Rect(cr, -0.38, -h / 2, 0.1, h * 0.3, 0.04);
            FillChrome(cr, h * 0.3, -h / 2, Color::Hex(0x3a3e47));
            Outline(cr, palette::kInk, kEdge);
            cairo_new_path(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_move_to(cr, -0.32, -h * 0.32 + i * 0.06);
                cairo_line_to(cr, 0.05, -h * 0.32 + i * 0.06);
            }
            Outline(cr, Color::Grey(0.55, 0.7), 0.01);
            cairo_new_path(cr);
            Rect(cr, 0.05, -h / 2 - 0.01, 0.2, -h / 2 + 0.05, 0.01);
            FillColor(cr, Color::Hex(0x2b2e35));
            Outline(cr, palette::kInk, kEdge * 0.6);
            cairo_new_path(cr);
            // The ball's lowest point is at -h/2 + 0.045, just under the hitch's top at -h/2 +
            // 0.05, so the two touch.
            Circle(cr, 0.2, -h / 2 + 0.09, 0.045);
            FillRadial(cr, {0.19, -h / 2 + 0.11}, 0.06, Color::Grey(1), Color::Grey(0.55));
            Outline(cr, palette::kInk, kEdge * 0.6);
            cairo_new_path(cr);
            break;
    }
    cairo_restore(cr);
}

void CarArt::DrawSpoiler(cairo_t* cr, const CarDesign& d, int variant) const {
    cairo_save(cr);
    cairo_translate(cr, d.spoilerAnchor.x, d.spoilerAnchor.y);
    // Scales around the anchor, so outline widths grow with the spoiler. Mirroring x lets the
    // shapes below be given from the anchor towards the tail.
    cairo_scale(cr, -d.spoilerScale, d.spoilerScale);  // +x points backwards in here
    auto stand = [&](std::vector<Point> pts) {
        SmoothClosed(cr, pts);
        FillVertical(cr, 0.4, 0, kTrim.Lighter(0.2), kTrim);
        Outline(cr, palette::kInk, kEdge);
        cairo_new_path(cr);
    };
    // Callers pass the highest and lowest y of their points, so the paint gradient spans the whole
    // plate: 0.1 and -0.02 for the ducktail.
    auto plate = [&](std::vector<Point> pts, double top, double bottom) {
        SmoothClosed(cr, pts);
        FillPaint(cr, top, bottom);
        Outline(cr, palette::kInk, kEdge);
        cairo_new_path(cr);
    };
    // Parts() passes 1 and up; any value other than 1 or 2 draws the tall wing.
    switch (variant) {
        case 1:  // ducktail lip
            plate({{-0.08, -0.02},
                   {-0.08, -0.02},
                   {0.3, 0.0},
                   {0.34, 0.1},
                   {0.34, 0.1},
                   {0.18, 0.08},
                   {-0.04, 0.03}},
                  0.1, -0.02);
            break;
        case 2:  // low wing on a short stand
            // The foot goes 0.02 m below the anchor, where the body layer can cover it. The top at
            // 0.2 reaches past the wing's underside at about 0.17 to 0.18, and the plate drawn
            // next hides that joint.
            stand({{0.04, -0.02},
                   {0.04, -0.02},
                   {0.13, -0.02},
                   {0.13, -0.02},
                   {0.18, 0.2},
                   {0.18, 0.2},
                   {0.11, 0.2},
                   {0.11, 0.2}});
            plate({{-0.02, 0.18},
                   {-0.02, 0.18},
                   {0.4, 0.17},
                   {0.44, 0.22},
                   {0.42, 0.3},
                   {0.42, 0.3},
                   {0.0, 0.3},
                   {0.0, 0.3}},
                  0.3, 0.17);
            cairo_move_to(cr, 0.02, 0.24);
            cairo_curve_to(cr, 0.15, 0.28, 0.3, 0.26, 0.4, 0.22);
            Outline(cr, Color::Grey(0.5), 0.012);
            cairo_new_path(cr);
            break;
        default:  // tall swan-neck wing with a gurney flap
            // The neck curves back and rises to 0.46, well above the wing's underside at 0.36 to
            // 0.38. It must be drawn before the plate, which covers its upper end.
            stand({{0.02, -0.02},
                   {0.02, -0.02},
                   {0.12, -0.02},
                   {0.12, -0.02},
                   {0.16, 0.3},
                   {0.08, 0.46},
                   {0.02, 0.42},
                   {0.08, 0.3}});
            plate({{-0.04, 0.38},
                   {-0.04, 0.38},
                   {0.56, 0.36},
                   {0.6, 0.44},
                   {0.58, 0.54},
                   {0.58, 0.54},
                   {-0.02, 0.52},
                   {-0.02, 0.52}},
                  0.54, 0.36);
            // The flap stands on the trailing edge and rises to 0.6, 0.06 m above the plate's
            // highest point. It is drawn last of the solid shapes so its foot covers the plate's
            // outline.
            Rect(cr, 0.57, 0.5, 0.62, 0.6, 0.01);
            FillColor(cr, kTrim);
            Outline(cr, palette::kInk, kEdge * 0.7);
            cairo_new_path(cr);
            cairo_move_to(cr, 0.0, 0.46);
            cairo_curve_to(cr, 0.2, 0.5, 0.4, 0.48, 0.56, 0.44);
            Outline(cr, Color::Grey(0.5), 0.012);
            cairo_new_path(cr);
            break;
    }
    cairo_restore(cr);
}

}  // namespace artgen
