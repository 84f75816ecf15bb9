/*
 * Paints the flat interface pictures from two tables and saves each under its own file name. Boxes
 * are kept as data because each style is used twice: once to paint the picture and once to work
 * out its nine-slice borders. The other pictures are plain functions and add nothing to the
 * result. Generate walks both tables and returns the box metrics, which main merges into ui.json.
 */
#include "flat_ui_art.h"

#include <string>
#include <vector>

#include "asset_writer.h"
#include "painted_shapes.h"

namespace artgen {

namespace {

using BoxStyle = PaintedShapes::BoxStyle;

struct NamedBox {
    const char* file;
    BoxStyle style;
};

BoxStyle Button(std::uint32_t top, std::uint32_t bottom, std::uint32_t border) {
    // Both the picture and its slices follow from these numbers: with radius 44 and shadow 10,
    // BoxBorder makes each side slice 44 + 5 + 2 = 51 pixels wide.
    return {256, 140, 44, Color::Hex(top), Color::Hex(bottom), 5, Color::Hex(border), 0.35, 10};
}

// One line a box: a new box needs only its file and its look.
const std::vector<NamedBox>& Boxes() {
    static const std::vector<NamedBox> boxes = [] {
        // Starts from the button look; the radius must stay half the side for the box to come out
        // round.
        BoxStyle round = Button(0x6cc8ff, 0x2a78d6, 0x1a4f94);
        round.width = round.height = 160;
        round.radius = 80;
        return std::vector<NamedBox>{
            {"ui/button_slate.png", Button(0x9aa8c4, 0x5b6988, 0x3a4560)},
            {"ui/button_cyan.png", Button(0x7ff0ff, 0x12a9c9, 0x0a6a80)},
            {"ui/round_button.png", round},
            {"ui/panel.png",
             {256, 256, 48, Color::Hex(0x2b3350, 0.92), Color::Hex(0x161b2e, 0.94), 4,
              Color::Hex(0x5a6a9c, 0.9), 0, 14}},
            {"ui/pill.png",
             {200, 96, 48, Color::Hex(0x1b2238, 0.78), Color::Hex(0x0e1322, 0.82), 3,
              Color::Grey(1, 0.25), 0, 0}},
            {"ui/track.png",
             {128, 48, 24, Color::Hex(0x0b0f1c), Color::Hex(0x20283f), 2, Color::Grey(0, 0.4), 0,
              0}},
            {"ui/fill.png",
             {128, 48, 24, Color::Hex(0xffe066), Color::Hex(0xf2a516), 0, Color{0, 0, 0, 0}, 0.45,
              0}},
            {"ui/clock_hand.png",
             PaintedShapes::FlatBox(16, 96, 8, Color::Hex(0x2b3346), Color::Hex(0x1b2030))},
        };
    }();
    return boxes;
}

struct NamedPicture {
    const char* file;
    // A plain function pointer, so the lambdas in the table cannot capture. The painting runs when
    // Generate calls it, not when the table is built.
    Pixels (*paint)();
};

const std::vector<NamedPicture>& Pictures() {
    static const std::vector<NamedPicture> pictures = {
        {"icons/video.png", [] { return PaintedShapes::VideoIcon(128); }},
        {"ui/knob.png",
         [] { return PaintedShapes::Circle(96, palette::kWhite, Color::Hex(0xd6dbe8)); }},
        {"ui/badge.png",
         [] { return PaintedShapes::Circle(96, Color::Hex(0xff5a4e), Color::Hex(0xc4221a)); }},
        {"ui/clock_face.png",
         [] { return PaintedShapes::Circle(128, palette::kWhite, Color::Hex(0xc9d2e3)); }},
    };
    return pictures;
}

}  // namespace

nlohmann::json FlatUiArt::Generate(AssetWriter& out) const {
    nlohmann::json boxes = nlohmann::json::object();
    for (const NamedBox& box : Boxes()) {
        out.Save(PaintedShapes::RoundedBox(box.style), box.file);
        // Keyed by file, so a path listed twice would keep the later metrics.
        boxes[box.file] = {{"border", PaintedShapes::BoxBorder(box.style)},
                           {"faceLift", box.style.shadow * 0.5}};
    }
    for (const NamedPicture& picture : Pictures()) out.Save(picture.paint(), picture.file);
    return boxes;
}

}  // namespace artgen
