/*
 * Draws the interface and scenery pictures pixel by pixel into RGBA buffers. Each shape is written
 * as a signed distance, negative inside and in pixels; Coverage turns it into an edge opacity, Mix
 * picks the gradient colour and Blend lays the result over what the buffer already holds, so
 * layers are painted from back to front. Row 0 is the top, and shapes are sampled at pixel
 * centres, hence the + 0.5f. The BoxStyle values feed both RoundedBox, which draws a box, and
 * BoxBorder, which says how it may stretch, so the two must agree on the margins.
 */
#include "screens/kit/ui_art.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/video/texture_cache.h"

using platform::Color;
using platform::Mathf;
using platform::PixelBuffer;

namespace {

// Clamps `t`, so callers may pass ratios that run outside 0..1, as Gem does with its facet offset.
// Alpha is mixed like the other channels.
Color Mix(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Source-over blend of `c` with coverage `cover` onto the pixel.
void Blend(PixelBuffer& p, int x, int y, Color c, float cover) {
    // Coverage scales the colour's own alpha, so a half-covered edge pixel of a colour with alpha
    // 0.9 blends at 0.45.
    const float a = Mathf::Clamp01(c.a * cover);
    if (a <= 0.0f) return;
    const Color d = p.GetPixel(x, y);
    // What lies below shows only through the share left open: 0.5 over an alpha of 0.35 gives 0.5
    // + 0.35 * 0.5 = 0.675.
    const float outA = a + d.a * (1.0f - a);
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by the
    // resulting alpha; without that, soft edges would turn dark.
    auto channel = [&](float s, float t) { return outA > 0 ? (s * a + t * d.a * (1.0f - a)) / outA : 0.0f; };
    p.SetPixel(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), outA});
}

// Signed distance from a point to a rounded rectangle centred at (cx, cy).
float BoxDistance(float x, float y, float cx, float cy, float hw, float hh, float r) {
    // Offsets from the inner rectangle that remains when the corner radius is taken off each side;
    // negative means inside it on that axis.
    const float qx = std::abs(x - cx) - (hw - r), qy = std::abs(y - cy) - (hh - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Outside a corner the first term counts, inside the second, and subtracting `r` rounds the
    // shape. With hw 50, hh 30 and r 10 the centre has offsets -40 and -20, so the result is -20 -
    // 10 = -30, the distance to the nearest edge.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A ramp one pixel wide across the edge: -0.5 or less gives 1, exactly on the edge 0.5, and 0.5 or
// more gives 0.
float Coverage(float distance) { return Mathf::Clamp01(0.5f - distance); }

// The sign tells on which side of the direction (ax, ay) the vector (bx, by) lies.
float Cross(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// Signed distance from a point to the triangle (x0,y0) (x1,y1) (x2,y2).
float TriangleDistance(float px, float py, const float (&v)[6]) {
    // Keeps the shortest distance to the three edges, then makes it negative for a point inside.
    // The corners must differ, since an edge of zero length would divide by zero.
    float best = 1e9f;
    float sign = 1.0f;
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        const float ax = v[2 * i], ay = v[2 * i + 1];
        // The remainder closes the outline: for the third edge the indices 6 and 7 wrap to 0 and
        // 1, the first corner.
        const float bx = v[(2 * i + 2) % 6], by = v[(2 * i + 3) % 6];
        const float ex = bx - ax, ey = by - ay, wx = px - ax, wy = py - ay;
        // Clamping keeps the nearest point on the edge itself, not on the endless line through it.
        const float t = Mathf::Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
        inside += Cross(ex, ey, wx, wy) > 0 ? 1 : -1;
    }
    // Inside means the same side of all three edges. Both signs are accepted, so the corners may
    // run either way round.
    if (inside == 3 || inside == -3) sign = -1.0f;
    return best * sign;
}

}  // namespace

// The values follow the field order of BoxStyle: 256 x 140 pixels, radius 44, top and bottom
// colour, border 5 and its colour, gloss 0.35, shadow 10. Moving a field in the struct would shift
// the meaning of every such list. The style is built on first use and lives until the program
// ends, so the reference may be kept.
const UiArt::BoxStyle& UiArt::ButtonGreen() {
    static const BoxStyle s{256, 140, 44, Color::FromHex(0x7be35a), Color::FromHex(0x2f9e3a), 5, Color::FromHex(0x1d6b27), 0.35f, 10};
    return s;
}
const UiArt::BoxStyle& UiArt::ButtonOrange() {
    static const BoxStyle s{256, 140, 44, Color::FromHex(0xffc04d), Color::FromHex(0xf07a1a), 5, Color::FromHex(0xa84c0c), 0.35f, 10};
    return s;
}
const UiArt::BoxStyle& UiArt::ButtonBlue() {
    static const BoxStyle s{256, 140, 44, Color::FromHex(0x6cc8ff), Color::FromHex(0x2a78d6), 5, Color::FromHex(0x1a4f94), 0.35f, 10};
    return s;
}
const UiArt::BoxStyle& UiArt::RoundButton() {
    // Starts from a copy of the blue button, so its colours, border, gloss and shadow follow any
    // change made there. The radius of 80 exceeds the half extents RoundedBox leaves beside the
    // shadow (74 and 71.5), so no straight edge remains and the box comes out nearly round.
    static const BoxStyle style = [] {
        BoxStyle s = ButtonBlue();
        s.width = 160;
        s.height = 160;
        s.radius = 80.0f;
        return s;
    }();
    return style;
}

const UiArt::BoxStyle& UiArt::ClockHand() {
    // Border, gloss and shadow keep their zero defaults, so RoundedBox draws just the gradient.
    static const BoxStyle style = [] {
        BoxStyle s;
        s.width = 16;
        s.height = 96;
        s.radius = 8.0f;
        s.top = Color::FromHex(0x2b3346);
        s.bottom = Color::FromHex(0x1b2030);
        return s;
    }();
    return style;
}

const UiArt::BoxStyle& UiArt::ButtonRed() {
    static const BoxStyle s{256, 140, 44, Color::FromHex(0xff7a6b), Color::FromHex(0xd8322a), 5, Color::FromHex(0x8e1c17), 0.35f, 10};
    return s;
}
const UiArt::BoxStyle& UiArt::ButtonSlate() {
    static const BoxStyle s{256, 140, 44, Color::FromHex(0x9aa8c4), Color::FromHex(0x5b6988), 5, Color::FromHex(0x3a4560), 0.35f, 10};
    return s;
}
const UiArt::BoxStyle& UiArt::ButtonCyan() {
    static const BoxStyle s{256, 140, 44, Color::FromHex(0x7ff0ff), Color::FromHex(0x12a9c9), 5, Color::FromHex(0x0a6a80), 0.35f, 10};
    return s;
}
const UiArt::BoxStyle& UiArt::Panel() {
    // Both fill colours are slightly transparent, so a little of the shadow and of the scene
    // behind shows through the panel.
    static const BoxStyle s{256, 256, 48, Color::FromHex(0x2b3350, 0.92f), Color::FromHex(0x161b2e, 0.94f), 4, Color::FromHex(0x5a6a9c, 0.9f), 0.0f, 14};
    return s;
}
const UiArt::BoxStyle& UiArt::Pill() {
    static const BoxStyle s{200, 96, 48, Color::FromHex(0x1b2238, 0.78f), Color::FromHex(0x0e1322, 0.82f), 3, Color::FromHex(0xffffff, 0.25f), 0.0f, 0};
    return s;
}
const UiArt::BoxStyle& UiArt::Track() {
    static const BoxStyle s{128, 48, 24, Color::FromHex(0x0b0f1c), Color::FromHex(0x20283f), 2, Color::FromHex(0x000000, 0.4f), 0.0f, 0};
    return s;
}
const UiArt::BoxStyle& UiArt::Fill() {
    // With a border of 0 RoundedBox skips the border step, so the clear border colour is never
    // drawn.
    static const BoxStyle s{128, 48, 24, Color::FromHex(0xffe066), Color::FromHex(0xf2a516), 0, Color::clear(), 0.45f, 0};
    return s;
}

PixelBuffer UiArt::RoundedBox(const BoxStyle& s) {
    PixelBuffer p(s.width, s.height, 4);
    const float shadow = s.shadow;
    // Room is kept for the shadow and one pixel of soft edge. For a 256 x 140 button with shadow
    // 10, hw is 122 and hh is 61.5.
    const float hw = s.width * 0.5f - shadow * 0.5f - 1.0f, hh = s.height * 0.5f - shadow * 0.75f - 1.0f;
    // The face is pushed to the top: with hh 61.5 it runs from y 1 to 124, and the 16 rows left
    // below hold the shadow.
    const float cx = s.width * 0.5f, cy = hh + 1.0f;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The shadow goes down before the face, which then covers all but the part that sticks
            // out.
            if (shadow > 0) {
                const float d = BoxDistance(px, py - shadow * 0.6f, cx, cy, hw, hh, s.radius);
                // Full strength up to 0.2 of `shadow` inside the shifted box, gone 0.8 outside it.
                // For shadow 10 the box moves down 6 and fades over 8 more, so it ends at 124 + 14
                // = 138, still within 140 rows. Squaring the value softens the outer end.
                const float soft = Mathf::Clamp01(1.0f - (d + shadow * 0.2f) / shadow);
                Blend(p, x, y, Color(0, 0, 0, 0.35f), soft * soft);
            }
            const float d = BoxDistance(px, py, cx, cy, hw, hh, s.radius);
            const float cover = Coverage(d);
            if (cover <= 0) continue;
            // Runs from 0 at the top of the face to 1 at its bottom, not over the whole picture,
            // so the gradient ignores the shadow's room.
            const float t = (py - (cy - hh)) / (2 * hh);
            Color fill = Mix(s.top, s.bottom, t);
            // The gloss is strongest at the top edge, 0.35 * 0.6 = 0.21 of the way to white, and
            // reaches zero at 0.45 of the height. White takes the fill's alpha, so the gloss does
            // not change transparency.
            if (s.gloss > 0 && t < 0.45f) fill = Mix(fill, Color(1, 1, 1, fill.a), s.gloss * (1.0f - t / 0.45f) * 0.6f);
            // The last pixel of the border blends into the fill. With border 5, a depth of 4 or
            // less is pure border, 4.5 is half and half, and 5 is pure fill.
            if (s.border > 0 && d > -s.border) fill = Mix(s.borderColor, fill, Mathf::Clamp01(-d - s.border + 1.0f));
            Blend(p, x, y, fill, cover);
        }
    return p;
}

// Mirrors the margins in RoundedBox: half a shadow at the sides and one and a half below the face,
// plus the radius and 2 pixels to spare. For radius 44 and shadow 10 that gives 51, 61, 51 and 46.
// Change both functions together, or stretching will distort the corners.
platform::SpriteBorder UiArt::BoxBorder(const BoxStyle& s) {
    const float side = s.radius + s.shadow * 0.5f + 2.0f;
    return {side, s.radius + s.shadow * 1.5f + 2.0f, side, s.radius + 2.0f};
}

// Checks the bounds that Blend leaves to its callers; Stamp relies on this for pictures that hang
// over an edge, including negative positions.
void UiArt::BlendPixel(PixelBuffer& target, int x, int y, Color color, float cover) {
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
    Blend(target, x, y, color, cover);
}

void UiArt::Stamp(PixelBuffer& target, const PixelBuffer& picture, int x, int y) {
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) BlendPixel(target, x + px, y + py, picture.GetPixel(px, py), 1.0f);
}

PixelBuffer UiArt::Circle(int size, Color top, Color bottom) {
    PixelBuffer p(size, size, 4);
    // One pixel less than half the size leaves room for the soft edge, which the picture's border
    // would otherwise cut flat.
    const float r = size * 0.5f - 1.0f, c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c) - r;
            Blend(p, x, y, Mix(top, bottom, (y + 0.5f) / size), Coverage(d));
        }
    return p;
}

// Paints four layers in order: dark rim, bright face, ring and glint. At size 128 the radius r is
// 63, the face reaches 54 and the ring lies between about 36 and 42.
PixelBuffer UiArt::Coin(int size) {
    PixelBuffer p(size, size, 4);
    const float c = size * 0.5f, r = size * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float d = std::hypot(dx, dy);
            const float t = (y + 0.5f) / size;
            Blend(p, x, y, Mix(Color::FromHex(0xb86e00), Color::FromHex(0x8a4f00), t), Coverage(d - r));
            Blend(p, x, y, Mix(Color::FromHex(0xfff2a8), Color::FromHex(0xf5a623), t), Coverage(d - r * 0.86f));
            // The distance to a circle line, less half the line's thickness, turns the circle into
            // a band.
            const float ring = std::abs(d - r * 0.62f) - r * 0.05f;
            Blend(p, x, y, Color::FromHex(0xd98a0b, 0.85f), Coverage(ring));
            // A highlight arc on the upper left.
            const float glint = Mathf::Clamp01(1.0f - std::hypot(dx + r * 0.35f, dy + r * 0.35f) / (r * 0.45f));
            // Multiplied by the face's coverage, because the glint reaches past the face on the
            // upper left and would otherwise spill onto the rim.
            Blend(p, x, y, Color(1, 1, 1, 0.55f), glint * Coverage(d - r * 0.86f));
        }
    return p;
}

PixelBuffer UiArt::Gem(int size) {
    PixelBuffer p(size, size, 4);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // `py` is zero at the widest line of the stone, negative above it and positive below.
            // At size 128 that line is at y 57.6 and 57.6 wide to each side.
            const float px = x + 0.5f - c, py = y + 0.5f - c * 0.9f;
            // A diamond: flat top crown over a pointed pavilion.
            const float crown = py < 0 ? std::max(std::abs(px) - (c * 0.9f + py * 0.6f), -py - c * 0.45f) : -1e9f;
            // The sides close evenly to a point at 1.05 * c below the widest line, which is y
            // 124.8 at size 128. This measures sideways rather than square to the slope, so it is
            // only an approximate distance, good enough for the edge.
            const float pavilion = py >= 0 ? std::abs(px) - (c * 0.9f) * (1.0f - py / (c * 1.05f)) : -1e9f;
            const float d = py < 0 ? crown : pavilion;
            // The right half is moved 0.35 further along the gradient, so it looks like a darker
            // facet; Mix clamps whatever exceeds 1.
            const float facet = px < 0 ? 0.0f : 0.35f;
            Blend(p, x, y, Mix(Color::FromHex(0x9ff3ff), Color::FromHex(0x1e8fd6), (y + 0.5f) / size + facet), Coverage(d));
        }
    return p;
}

PixelBuffer UiArt::Hills(int width, int height, Color top, Color bottom, float seed) {
    PixelBuffer p(width, height, 4);
    for (int x = 0; x < width; ++x) {
        // Whole periods across the width, so the picture tiles without a seam.
        const float u = static_cast<float>(x) / width * 2.0f * Mathf::PI;
        // `h` is the share of the height filled with ground, between 0.22 and 0.88. The factors of
        // `u` must stay whole numbers for the seam to close; `seed` only shifts the waves.
        const float h = 0.55f + 0.18f * std::sin(u * 2 + seed) + 0.1f * std::sin(u * 5 + seed * 2.3f) +
                        0.05f * std::sin(u * 11 + seed * 0.7f);
        const float surface = height * (1.0f - h);
        for (int y = 0; y < height; ++y) {
            // The share of this pixel below the surface. For a surface at 115.2, row 114 gets 0,
            // row 115 gets 0.8 and row 116 gets 1.
            const float cover = Mathf::Clamp01(y + 0.5f - surface + 0.5f);
            // The lower limit of 1 keeps the gradient from dividing by almost nothing where the
            // ground is less than a pixel high.
            if (cover > 0) Blend(p, x, y, Mix(top, bottom, (y - surface) / std::max(1.0f, height - surface)), cover);
        }
    }
    return p;
}

PixelBuffer UiArt::Cloud(int width, int height) {
    PixelBuffer p(width, height, 4);
    // Each blob is its centre as shares of width and height, then its radius as a share of the
    // width. At 256 x 128 the first sits at (64, 79) with radius 56.
    const float blobs[5][3] = {{0.25f, 0.62f, 0.22f}, {0.45f, 0.45f, 0.3f}, {0.68f, 0.55f, 0.25f},
                               {0.84f, 0.68f, 0.15f}, {0.5f, 0.7f, 0.22f}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = 1e9f;
            for (const auto& b : blobs)
                d = std::min(d, std::hypot(x + 0.5f - b[0] * width, (y + 0.5f - b[1] * height)) - b[2] * width);
            // Taking the larger distance keeps only what lies above 0.85 of the height, which
            // gives the cloud its flat base.
            d = std::max(d, y + 0.5f - height * 0.85f);
            Blend(p, x, y, Mix(Color(1, 1, 1, 0.95f), Color::FromHex(0xdfeaf5, 0.95f), (y + 0.5f) / height), Coverage(d));
        }
    return p;
}

PixelBuffer UiArt::Car(int width, int height, Color body) {
    PixelBuffer p(width, height, 4);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Color dark = body * Color(0.55f, 0.55f, 0.6f, 1.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cabin = BoxDistance(px, py, w * 0.47f, h * 0.33f, w * 0.24f, h * 0.2f, h * 0.14f);
            const float hull = BoxDistance(px, py, w * 0.5f, h * 0.55f, w * 0.47f, h * 0.17f, h * 0.12f);
            // The smaller of the two distances joins cabin and hull into one shape, so no soft
            // edge shows where they overlap.
            Blend(p, x, y, Mix(body, dark, py / h), Coverage(std::min(cabin, hull)));
            const float glass = BoxDistance(px, py, w * 0.47f, h * 0.34f, w * 0.19f, h * 0.12f, h * 0.08f);
            Blend(p, x, y, Mix(Color::FromHex(0xcfefff), Color::FromHex(0x6fa8c8), (py - h * 0.2f) / (h * 0.3f)), Coverage(glass));
            // Wheels come last, over the body. At 256 x 128 their centres are at x 56 and 200, y
            // 95, with a tyre of radius 25.6 and a hub of half that.
            for (float wx : {0.22f, 0.78f}) {
                const float d = std::hypot(px - w * wx, py - h * 0.74f);
                Blend(p, x, y, Color::FromHex(0x1c1c22), Coverage(d - h * 0.2f));
                Blend(p, x, y, Color::FromHex(0xb8bcc6), Coverage(d - h * 0.1f));
            }
        }
    return p;
}

PixelBuffer UiArt::VideoIcon(int size) {
    PixelBuffer p(size, size, 4);
    const float s = static_cast<float>(size);
    const float outline = s * 0.05f;
    // The left corner, at 0.6 of the size, lies inside the body, whose right edge is at 0.67, so
    // lens and body join without a gap.
    const float lens[6] = {s * 0.6f, s * 0.5f, s * 0.94f, s * 0.28f, s * 0.94f, s * 0.72f};
    auto shape = [&](float px, float py) {
        const float body = BoxDistance(px, py, s * 0.37f, s * 0.5f, s * 0.3f, s * 0.22f, s * 0.07f);
        // Taking a little off the triangle's distance enlarges it and rounds its corners.
        return std::min(body, TriangleDistance(px, py, lens) - s * 0.02f);
    };
    const Color ink = Color::FromHex(0x1f2233);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The shadow is the outlined shape shifted down by 0.04 of the size, about 5 pixels at
            // 128, and is drawn first so the icon covers it.
            Blend(p, x, y, Color(0, 0, 0, 0.3f), Coverage(shape(px, py - s * 0.04f) - outline));
            const float d = shape(px, py);
            // Less `outline`, the same distance describes a larger shape; the white one painted
            // over it leaves a dark rim 6.4 pixels wide at size 128.
            Blend(p, x, y, ink, Coverage(d - outline));
            Blend(p, x, y, Mix(Color::white(), Color::FromHex(0xdfe4ef), py / s), Coverage(d));
            // The reel on the body, in the outline's colour.
            Blend(p, x, y, ink, Coverage(std::hypot(px - s * 0.37f, py - s * 0.5f) - s * 0.09f));
        }
    return p;
}

// Drawing happens only when a generator is called, not here. The lambdas capture nothing, so they
// stay valid after this call returns.
void UiArt::RegisterAll(platform::TextureCache& cache) {
    cache.RegisterGenerator("icons/video.png", [] { return VideoIcon(128); });
    cache.RegisterGenerator("ui/button_green.png", [] { return RoundedBox(ButtonGreen()); });
    cache.RegisterGenerator("ui/button_orange.png", [] { return RoundedBox(ButtonOrange()); });
    cache.RegisterGenerator("ui/button_blue.png", [] { return RoundedBox(ButtonBlue()); });
    cache.RegisterGenerator("ui/button_red.png", [] { return RoundedBox(ButtonRed()); });
    cache.RegisterGenerator("ui/button_slate.png", [] { return RoundedBox(ButtonSlate()); });
    cache.RegisterGenerator("ui/button_cyan.png", [] { return RoundedBox(ButtonCyan()); });
    cache.RegisterGenerator("ui/panel.png", [] { return RoundedBox(Panel()); });
    cache.RegisterGenerator("ui/pill.png", [] { return RoundedBox(Pill()); });
    cache.RegisterGenerator("ui/track.png", [] { return RoundedBox(Track()); });
    cache.RegisterGenerator("ui/fill.png", [] { return RoundedBox(Fill()); });
    cache.RegisterGenerator("ui/coin.png", [] { return Coin(128); });
    cache.RegisterGenerator("ui/gem.png", [] { return Gem(128); });
    cache.RegisterGenerator("ui/knob.png", [] { return Circle(96, Color::FromHex(0xffffff), Color::FromHex(0xd6dbe8)); });
    cache.RegisterGenerator("world/hills_far.png", [] {
        return Hills(1024, 256, Color::FromHex(0x9fc9e8), Color::FromHex(0xb9dcf2), 1.3f);
    });
    cache.RegisterGenerator("world/hills_near.png", [] {
        return Hills(1024, 320, Color::FromHex(0x5fb86a), Color::FromHex(0x3f8f4f), 4.1f);
    });
    cache.RegisterGenerator("ui/badge.png", [] { return Circle(96, Color::FromHex(0xff5a4e), Color::FromHex(0xc4221a)); });
    cache.RegisterGenerator("ui/round_button.png", [] { return RoundedBox(RoundButton()); });
    cache.RegisterGenerator("ui/clock_face.png", [] { return Circle(128, Color::FromHex(0xffffff), Color::FromHex(0xc9d2e3)); });
    cache.RegisterGenerator("ui/clock_hand.png", [] { return RoundedBox(ClockHand()); });
    cache.RegisterGenerator("world/cloud.png", [] { return Cloud(256, 128); });
    cache.RegisterGenerator("world/car_red.png", [] { return Car(256, 128, Color::FromHex(0xe2382f)); });
}
