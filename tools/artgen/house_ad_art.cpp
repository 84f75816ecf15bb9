/*
 * Composes the house ad pictures by stamping simple shapes onto a rounded gradient card. Each
 * scene function builds and returns its own Pixels, and Generate saves them one after another.
 * Stamps land on top of what is already there, so the order of calls in a scene is its depth
 * order, from back to front. Positions are pixels on the shared card size, and many are plain
 * numbers that do not follow a change of that size.
 */
#include "house_ad_art.h"

#include "asset_writer.h"
#include "painted_shapes.h"

namespace artgen {

namespace {

constexpr int W = 640;
constexpr int H = 360;

// Every picture starts as a rounded card with a vertical gradient.
Pixels Card(const Color& top, const Color& bottom) {
    return PaintedShapes::RoundedBox(PaintedShapes::FlatBox(W, H, 28, top, bottom));
}

void Box(Pixels& p, int x, int y, int w, int h, double radius, const Color& top,
         const Color& bottom) {
    p.Stamp(PaintedShapes::RoundedBox(PaintedShapes::FlatBox(w, h, radius, top, bottom)), x, y);
}

// Placed by its centre, unlike Box, which takes the top left corner. The halving is in whole
// pixels, so even sizes centre exactly: size 110 at (520, 90) is stamped at (465, 35).
void Dot(Pixels& p, int cx, int cy, int size, const Color& top, const Color& bottom) {
    p.Stamp(PaintedShapes::Circle(size, top, bottom), cx - size / 2, cy - size / 2);
}

Pixels GarageCars() {
    Pixels p = Card(Color::Hex(0x3a4468), Color::Hex(0x1b2036));
    // Shutter slats at the back of the garage, a lamp light and the floor.
    for (int i = 0; i < 6; ++i)
        Box(p, 60, 40 + i * 26, W - 120, 18, 6, Color::Hex(0x59648c), Color::Hex(0x48517a));
    Box(p, W / 2 - 80, 14, 160, 18, 9, Color::Hex(0xfff6d0), Color::Hex(0xffd36b));
    // The floor must come before the cars. It starts at 230, and a car stamped at 150 with height
    // 150 has its wheels end at 150 + 0.94 * 150 = 291, well onto it.
    Box(p, 10, 230, W - 20, 120, 20, Color::Hex(0x2a2f45), Color::Hex(0x151826));
    p.Stamp(PaintedShapes::Car(300, 150, Color::Hex(0xe2382f)), 30, 150);
    p.Stamp(PaintedShapes::Car(300, 150, Color::Hex(0x2f8ce2)), 310, 150);
    // The coins are 54 wide but 46 apart, so each overlaps the one before by 8 pixels; the odd one
    // hangs 20 lower.
    for (int i = 0; i < 3; ++i) p.Stamp(PaintedShapes::Coin(54), 440 + i * 46, 40 + (i % 2) * 20);
    return p;
}

Pixels CityMaps() {
    Pixels p = Card(Color::Hex(0x6fc3ff), Color::Hex(0xffc78a));
    Dot(p, 520, 90, 110, Color::Hex(0xfff6c8), Color::Hex(0xffd35a));
    // A skyline: towers of different heights with lit windows.
    const int heights[] = {150, 210, 120, 250, 170, 200, 140, 230, 160};
    // The bound must match the number of heights. Towers are 60 wide on a 68 step, so the last one
    // spans 564 to 624.
    for (int i = 0; i < 9; ++i) {
        const int x = 20 + i * 68, h = heights[i];
        Box(p, x, H - 70 - h, 60, h + 20, 6, Color::Hex(0x5a4a8c), Color::Hex(0x3a2e63));
        // Rows start 20 below the roof and stop before 270. A tower of 150 has its roof at 140 and
        // rows at 160, 188, 216 and 244.
        for (int wy = H - 50 - h; wy < H - 90; wy += 28)
            for (int wx = x + 10; wx < x + 50; wx += 20)
                Box(p, wx, wy, 10, 14, 2, Color::Hex(0xffe27a), Color::Hex(0xffc23a));
    }
    p.Stamp(PaintedShapes::Hills(W, 150, Color::Hex(0x5fb86a), Color::Hex(0x2f7a3f), 2.0), 0,
            H - 150);
    p.Stamp(PaintedShapes::Car(220, 110, Color::Hex(0xf2c200)), 210, H - 190);
    return p;
}

Pixels PaintShop() {
    Pixels p = Card(Color::Hex(0x7a3fb0), Color::Hex(0x2e1550));
    const struct {
        int x, y, size;
        unsigned rgb;
    } splashes[] = {{110, 90, 150, 0xff5a5a}, {250, 70, 110, 0xffd23a}, {530, 100, 170, 0x3ad2ff},
                    {420, 60, 90, 0x7bff6a},  {80, 250, 90, 0xff8ad8},  {570, 260, 80, 0xffffff}};
    // Drawn partly transparent, so the card and earlier splashes show through where they overlap.
    for (const auto& s : splashes)
        Dot(p, s.x, s.y, s.size, Color::Hex(s.rgb, 0.9), Color::Hex(s.rgb, 0.6));
    p.Stamp(PaintedShapes::Car(400, 200, Color::Hex(0x2fd26b)), 120, 130);
    // Three paint swatches along the bottom.
    const unsigned swatches[] = {0xe2382f, 0x2f8ce2, 0xf2c200};
    for (int i = 0; i < 3; ++i) {
        const Color swatch = Color::Hex(swatches[i]);
        // The lower colour is the swatch at 70 percent, so a red of 226 fades to about 158.
        Box(p, 200 + i * 90, 300, 70, 40, 12, swatch,
            {swatch.r * 0.7, swatch.g * 0.7, swatch.b * 0.7, 1});
    }
    return p;
}

Pixels Missions() {
    Pixels p = Card(Color::Hex(0x2bb39a), Color::Hex(0x0f5e57));
    // A clipboard of three ticked tasks, with coins and a gem as the prize.
    Box(p, 60, 40, 330, 290, 26, Color::Hex(0xfffaf0), Color::Hex(0xe9dfc8));
    Box(p, 170, 24, 110, 36, 12, Color::Hex(0x8a96b8), Color::Hex(0x5b6988));
    for (int i = 0; i < 3; ++i) {
        // The disc and the bar share a centre line at y + 20; the bars shorten from 200 to 170 to
        // 140.
        const int y = 90 + i * 78;
        Dot(p, 110, y + 20, 46, Color::Hex(0x7be35a), Color::Hex(0x2f9e3a));
        Box(p, 150, y + 8, 200 - i * 30, 24, 10, Color::Hex(0xb9c2d8), Color::Hex(0x9aa8c4));
    }
    for (int i = 0; i < 3; ++i) p.Stamp(PaintedShapes::Coin(96), 410 + (i % 2) * 90, 40 + i * 60);
    p.Stamp(PaintedShapes::Gem(120), 470, 220);
    return p;
}

}  // namespace

void HouseAdArt::Generate(AssetWriter& out) const {
    out.Save(GarageCars(), "ads/garage_cars.png");
    out.Save(CityMaps(), "ads/city_maps.png");
    out.Save(PaintShop(), "ads/paint_shop.png");
    out.Save(Missions(), "ads/missions.png");
    out.Save(PaintedShapes::CloseIcon(128), "ui/close.png");
}

}  // namespace artgen
