/*
 * Paints the rectangles GroundSpans produces onto a 96 by 64 pixel grid and compares them with a
 * plain evaluation at every pixel centre. LineAt and BandAt say where the ground and its band
 * should be, Mix says what colour the gradient has there, and Painted records what was really
 * filled. The first test walks lines of different shapes and counts the pixels that disagree. The
 * second bounds how many rectangles a simple ground may take.
 */
#include "platform/video/ground_spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::Color;
using platform::GroundSpans;
using platform::Vector2;

constexpr int kWidth = 96, kHeight = 64;

// The line's height at x (screen pixels), or NaN outside it.
float LineAt(const std::vector<Vector2>& line, float x) {
    // Pieces are half open, so an x right on a joint belongs to the piece at its right and the
    // last point's own x is already outside. Writing i + 1 < size keeps an empty line from
    // wrapping the unsigned count.
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (x >= line[i].x && x < line[i + 1].x)
            return line[i].y +
                   (line[i + 1].y - line[i].y) * (x - line[i].x) / (line[i + 1].x - line[i].x);
    return std::nanf("");
}

// Interpolates the band's height between two points just as LineAt does the line's, so both pick
// the same piece for an x. Outside the line it gives 0, which the test never uses because it looks
// for ground first.
float BandAt(const std::vector<Vector2>& line, const std::vector<float>& band, float x) {
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (x >= line[i].x && x < line[i + 1].x)
            return band[i] +
                   (band[i + 1] - band[i]) * (x - line[i].x) / (line[i + 1].x - line[i].x);
    return 0.0f;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// The shades laid on a grid: how often each pixel is filled, and with what.
struct Painted {
    std::vector<int> count = std::vector<int>(kWidth * kHeight, 0);
    std::vector<Color> color = std::vector<Color>(kWidth * kHeight);
    // Set when a rectangle reaches past the grid. Such a pixel is skipped, not stored, so the
    // vectors are never indexed out of range and the remaining pixels still get counted.
    bool offScreen = false;
    void Paint(const std::vector<GroundSpans::Shade>& shades) {
        for (const auto& shade : shades)
            for (const platform::PixelRect& r : shade.rects)
                for (int y = r.y; y < r.y + r.height; ++y)
                    for (int x = r.x; x < r.x + r.width; ++x) {
                        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
                            offScreen = true;
                            continue;
                        }
                        ++count[y * kWidth + x];
                        // A later shade overwrites an earlier one, so the colour means something
                        // only where the count is exactly 1.
                        color[y * kWidth + x] = shade.color;
                    }
    }
};

struct Case {
    std::string name;
    std::vector<Vector2> line;
    float band;    // height under every point
    // The gradient runs to this edge even when it is far below the screen: in "flat" the lowest
    // pixel centre, 63.5, is only (63.5 - 30.37) / (400 - 30.37), about 9%, of the way down.
    float bottom;  // the ground's lower edge
};

// The spans fill every pixel whose centre lies between the line and the bottom edge exactly
// once and no other (the band over the body likewise), clipped to the screen, each in a shade
// within a channel level of the true gradient there.
TEST(GroundSpans, FillTheGroundUnderAnyLineOnceInShadesOfItsGradient) {
    const Color top = Color::FromHex(0xc47d44), deep = Color::FromHex(0x8a4f2a);
    const Color grass = Color::FromHex(0xc2c24c), under = Color::FromHex(0x9da63a);
    // In "flat" row 30 is the first ground row, as its centre 30.5 is below 30.37, and the band
    // ends at 34.97, so it takes rows 30 to 34. In "ends inside" the bottom of 44.45 leaves out
    // row 44, whose centre is 44.5.
    const Case cases[] = {
        {"flat", {{-10.3f, 30.37f}, {110.2f, 30.37f}}, 4.6f, 400.0f},
        {"slope", {{-5.1f, 50.2f}, {40.7f, 31.4f}, {101.3f, 12.9f}}, 5.3f, 230.0f},
        {"peak and valley",
         {{-3.3f, 40.1f}, {20.45f, 12.3f}, {47.9f, 55.6f}, {70.15f, 20.8f}, {99.6f, 44.4f}},
         3.7f,
         300.0f},
        {"steep bank",
         {{-2.2f, 10.3f}, {30.6f, 11.1f}, {33.4f, 58.7f}, {98.1f, 60.2f}},
         6.2f,
         250.0f},
        {"ends inside, bottom on screen",
         {{12.3f, 20.6f}, {50.1f, 25.2f}, {80.7f, 18.9f}},
         3.3f,
         44.45f},
        {"above the top", {{-8.4f, -30.2f}, {45.5f, 20.3f}, {105.3f, -12.7f}}, 4.4f, 70.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroundSpans spans;
        spans.SetColors(top, deep, grass, under);
        const std::vector<float> band(c.line.size(), c.band);
        spans.Build(c.line, band, c.bottom, {static_cast<float>(kWidth), kHeight});
        Painted body, edge;
        body.Paint(spans.body());
        edge.Paint(spans.band());
        EXPECT_FALSE(body.offScreen || edge.offScreen) << "clipped to the screen";
        int wrong = 0, off = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
                const float s = LineAt(c.line, cx);
                // A centre on the line counts as ground and one on the bottom edge does not. The
                // NaN test comes first because x may lie outside the line.
                const bool ground = !std::isnan(s) && cy >= s && cy < c.bottom;
                const bool inBand = ground && cy < s + BandAt(c.line, band, cx);
                const size_t i = static_cast<size_t>(y) * kWidth + static_cast<size_t>(x);
                // Adds one for a gap, a stray fill or a double fill alike, so a single total
                // covers all three.
                wrong += body.count[i] != (ground ? 1 : 0);
                wrong += edge.count[i] != (inBand ? 1 : 0);
                if (!ground || body.count[i] != 1) continue;
                const Color want = Mix(top, deep, (cy - s) / (c.bottom - s));
                const Color got = body.color[i];
                // The worst channel decides. The limit of 1.5 levels lets a shade be one level
                // out, with room for float rounding, but not two.
                off += std::max({std::abs(got.r - want.r), std::abs(got.g - want.g),
                                 std::abs(got.b - want.b)}) > 1.5f / 255.0f;
            }
        EXPECT_EQ(wrong, 0) << "pixels filled other than once where the ground is";
        EXPECT_EQ(off, 0) << "pixels further than a level from the gradient";
    }
}

// A shade's spans are rows or whole rectangles, few for what they cover: the ground is not
// filled a pixel at a time.
TEST(GroundSpans, AWideFlatGroundIsAFewRectanglesNotRowsOfPixels) {
    GroundSpans spans;
    spans.SetColors(Color::FromHex(0xc47d44), Color::FromHex(0x8a4f2a), Color(0, 1, 0),
                    Color(0, 1, 0));
    // The middle point splits a straight line in two, which is where the factor of two in the
    // limit below comes from. Filling row by row would take at least 44 rectangles, for rows 20 to
    // 63.
    const std::vector<Vector2> line = {{-10.0f, 20.3f}, {50.0f, 20.3f}, {110.0f, 20.3f}};
    spans.Build(line, std::vector<float>(3, 3.0f), 900.0f, {kWidth, kHeight});
    size_t rects = 0;
    for (const auto& shade : spans.body()) rects += shade.rects.size();
    EXPECT_LE(rects, 2 * spans.body().size()) << "two pieces of line, one rectangle a shade each";
    EXPECT_EQ(spans.band().size(), 1u) << "a band of one colour is one shade";
}

}  // namespace
