/*
 * Paints four ad pictures and a close icon in code and registers them with the texture cache under
 * file names. Each ad starts from a card of W by H pixels, and the drawing functions then stamp
 * boxes, dots and UiArt shapes onto it from back to front, so the order of the calls decides what
 * covers what. Coordinates are pixels, with y growing downwards from the top edge.
 */
#include "scenes/house_ad_art.h"

#include <cmath>

#include "platform/core/mathf.h"
#include "platform/video/texture_cache.h"
#include "screens/kit/ui_art.h"

using platform::Color;
using platform::PixelBuffer;

namespace {

constexpr int W = HouseAdArt::kWidth;
constexpr int H = HouseAdArt::kHeight;

// Sets only size, corner radius and the two gradient colours; the rest of the style stays as
// BoxStyle initialises it.
UiArt::BoxStyle Flat(int width, int height, float radius, Color top, Color bottom) {
    UiArt::BoxStyle s;
    s.width = width;
    s.height = height;
    s.radius = radius;
    s.top = top;
    s.bottom = bottom;
    return s;
}

// Every picture starts as a rounded card with a vertical gradient.
PixelBuffer Card(Color top, Color bottom) {
    return UiArt::RoundedBox(Flat(W, H, 28, top, bottom));
}

void Box(PixelBuffer& p, int x, int y, int w, int h, float radius, Color top, Color bottom) {
    UiArt::Stamp(p, UiArt::RoundedBox(Flat(w, h, radius, top, bottom)), x, y);
}

// Takes the centre of the disc, unlike Box, which takes its top left corner: cx 520 with size 110
// puts the left edge at 465.
void Dot(PixelBuffer& p, int cx, int cy, int size, Color top, Color bottom) {
    UiArt::Stamp(p, UiArt::Circle(size, top, bottom), cx - size / 2, cy - size / 2);
}

PixelBuffer GarageCars() {
    PixelBuffer p = Card(Color::FromHex(0x3a4468), Color::FromHex(0x1b2036));
    // Shutter slats at the back of the garage, a lamp light and the floor.
    for (int i = 0; i < 6; ++i)
        Box(p, 60, 40 + i * 26, W - 120, 18, 6, Color::FromHex(0x59648c), Color::FromHex(0x48517a));
    Box(p, W / 2 - 80, 14, 160, 18, 9, Color::FromHex(0xfff6d0), Color::FromHex(0xffd36b));
    Box(p, 10, 230, W - 20, 120, 20, Color::FromHex(0x2a2f45), Color::FromHex(0x151826));
    // Both cars span y 150 to 300, so they must come after the slats, which end at 188, and the
    // floor, which starts at 230.
    UiArt::Stamp(p, UiArt::Car(300, 150, Color::FromHex(0xe2382f)), 30, 150);
    UiArt::Stamp(p, UiArt::Car(300, 150, Color::FromHex(0x2f8ce2)), 310, 150);
    for (int i = 0; i < 3; ++i) UiArt::Stamp(p, UiArt::Coin(54), 440 + i * 46, 40 + (i % 2) * 20);
    return p;
}

PixelBuffer CityMaps() {
    PixelBuffer p = Card(Color::FromHex(0x6fc3ff), Color::FromHex(0xffc78a));
    Dot(p, 520, 90, 110, Color::FromHex(0xfff6c8), Color::FromHex(0xffd35a));
    // A skyline: towers of different heights with lit windows.
    const int heights[] = {150, 210, 120, 250, 170, 200, 140, 230, 160};
    for (int i = 0; i < 9; ++i) {
        const int x = 20 + i * 68, h = heights[i];
        // The box begins at H - 70 - h and is 20 px taller than h, so every tower ends at y 310
        // whatever its height. A tower of 150 runs from 140 to 310; its windows start 20 px below
        // the roof, at 160, 188, 216 and 244, in two columns.
        Box(p, x, H - 70 - h, 60, h + 20, 6, Color::FromHex(0x5a4a8c), Color::FromHex(0x3a2e63));
        for (int wy = H - 50 - h; wy < H - 90; wy += 28)
            for (int wx = x + 10; wx < x + 50; wx += 20)
                Box(p, wx, wy, 10, 14, 2, Color::FromHex(0xffe27a), Color::FromHex(0xffc23a));
    }
    // Drawn after the towers and from y 210 down, so the hills overlap their feet at 310.
    UiArt::Stamp(p, UiArt::Hills(W, 150, Color::FromHex(0x5fb86a), Color::FromHex(0x2f7a3f), 2.0f),
                 0, H - 150);
    UiArt::Stamp(p, UiArt::Car(220, 110, Color::FromHex(0xf2c200)), 210, H - 190);
    return p;
}

PixelBuffer PaintShop() {
    PixelBuffer p = Card(Color::FromHex(0x7a3fb0), Color::FromHex(0x2e1550));
    const struct {
        int x, y, size;
        unsigned rgb;
    } splashes[] = {{110, 90, 150, 0xff5a5a}, {250, 70, 110, 0xffd23a}, {530, 100, 170, 0x3ad2ff},
                    {420, 60, 90, 0x7bff6a},  {80, 250, 90, 0xff8ad8},  {570, 260, 80, 0xffffff}};
    for (const auto& s : splashes)
        Dot(p, s.x, s.y, s.size, Color::FromHex(s.rgb, 0.9f), Color::FromHex(s.rgb, 0.6f));
    UiArt::Stamp(p, UiArt::Car(400, 200, Color::FromHex(0x2fd26b)), 120, 130);
    // Three paint swatches along the bottom.
    const unsigned swatches[] = {0xe2382f, 0x2f8ce2, 0xf2c200};
    // The swatches begin at y 300 while the car's picture reaches 330, so they are stamped after
    // it.
    for (int i = 0; i < 3; ++i)
        Box(p, 200 + i * 90, 300, 70, 40, 12, Color::FromHex(swatches[i]),
            Color::FromHex(swatches[i]) * Color(0.7f, 0.7f, 0.7f, 1));
    return p;
}

PixelBuffer Missions() {
    PixelBuffer p = Card(Color::FromHex(0x2bb39a), Color::FromHex(0x0f5e57));
    // A clipboard of three ticked tasks, with coins and a gem as the prize.
    Box(p, 60, 40, 330, 290, 26, Color::FromHex(0xfffaf0), Color::FromHex(0xe9dfc8));
    Box(p, 170, 24, 110, 36, 12, Color::FromHex(0x8a96b8), Color::FromHex(0x5b6988));
    for (int i = 0; i < 3; ++i) {
        const int y = 90 + i * 78;
        // The tick's disc is centred on y + 20, and so is the bar beside it, which starts at y + 8
        // and is 24 high. Moving one means moving the other.
        Dot(p, 110, y + 20, 46, Color::FromHex(0x7be35a), Color::FromHex(0x2f9e3a));
        Box(p, 150, y + 8, 200 - i * 30, 24, 10, Color::FromHex(0xb9c2d8),
            Color::FromHex(0x9aa8c4));
    }
    for (int i = 0; i < 3; ++i) UiArt::Stamp(p, UiArt::Coin(96), 410 + (i % 2) * 90, 40 + i * 60);
    UiArt::Stamp(p, UiArt::Gem(120), 470, 220);
    return p;
}

// A white cross on a dark disc: the ad's close control.
PixelBuffer CloseIcon(int size) {
    PixelBuffer p =
        UiArt::Circle(size, Color::FromHex(0x30364a, 0.92f), Color::FromHex(0x12151f, 0.92f));
    // All measures scale with the size: at 128 px the centre is 64, each arm reaches 30.72 px from
    // it and is 11.52 px thick.
    const float c = size * 0.5f, arm = size * 0.24f, half = size * 0.045f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel samples the pixel's middle, which keeps the cross symmetric about the
            // centre.
            const float u = x + 0.5f - c, v = y + 0.5f - c;
            // Distance to the two diagonals, limited to the arms' length.
            const float along1 = (u + v) * 0.70710678f, across1 = (u - v) * 0.70710678f;
            // Negative inside the bar, zero on its edge and positive outside; the larger term
            // wins, so a pixel has to be within both the thickness and the length.
            const float d1 = std::max(std::abs(across1) - half, std::abs(along1) - arm);
            const float d2 = std::max(std::abs(along1) - half, std::abs(across1) - arm);
            // The smaller distance joins the two bars into one cross. Coverage falls from 1 at
            // half a pixel inside the edge to 0 at half a pixel outside, and is 0.5 on the edge
            // itself, which smooths the slanted lines.
            UiArt::BlendPixel(p, x, y, Color::white(),
                              platform::Mathf::Clamp01(0.5f - std::min(d1, d2)));
        }
    return p;
}

}  // namespace

void HouseAdArt::RegisterAll(platform::TextureCache& cache) {
    cache.RegisterGenerator("ads/garage_cars.png", GarageCars);
    cache.RegisterGenerator("ads/city_maps.png", CityMaps);
    cache.RegisterGenerator("ads/paint_shop.png", PaintShop);
    cache.RegisterGenerator("ads/missions.png", Missions);
    // The lambda fixes the size, because the generators registered here take no arguments.
    cache.RegisterGenerator("ui/close.png", [] { return CloseIcon(128); });
}
