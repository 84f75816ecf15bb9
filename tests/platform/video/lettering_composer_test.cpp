/*
 * Checks the single picture LetteringComposer makes against a slow reference that blends the same
 * layers one at a time. Mask supplies the letters' coverage, and Layered lays it down in float as
 * shadow, rim copies and letters, in that order. The reference takes its size and the letters'
 * position from the composed result, then each pixel is compared with a small tolerance.
 */
#include "platform/video/lettering_composer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using platform::Color;
using platform::Lettering;
using platform::PixelBuffer;

// Straight-alpha RGBA pixels, blended the plain way: one layer over another, in turn.
struct Layered {
    int width, height;
    std::vector<float> rgba;
    Layered(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w * h) * 4, 0.0f) {}
    // Does no bounds check: the mask placed at x0, y0 has to fit inside the layer.
    void Over(const PixelBuffer& mask, int x0, int y0, Color c) {
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x) {
                const float sa = *mask.At(x, y) / 255.0f * c.a;
                float* d = &rgba[(static_cast<size_t>(y0 + y) * width + (x0 + x)) * 4];
                // What is already there keeps only the share the new layer lets through: 0.5 over
                // 0.5 leaves 0.25 of the old and gives 0.75 in all. Dividing by that sum below
                // returns the colour to straight alpha, so a sum of zero must be skipped.
                const float da = d[3] * (1.0f - sa), oa = sa + da;
                if (oa <= 0.0f) continue;
                const float src[3] = {c.r, c.g, c.b};
                for (int i = 0; i < 3; ++i) d[i] = (src[i] * sa + d[i] * da) / oa;
                d[3] = oa;
            }
    }
};

// Letters of every coverage: a soft-edged ring.
PixelBuffer Mask() {
    PixelBuffer m(30, 20, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // Distance from a circle of radius 6. Coverage falls from 255 on the circle through
            // 127 one pixel away to 0 at two.
            const float d = std::abs(std::hypot(x - 15.0f, y - 10.0f) - 6.0f);
            *m.At(x, y) =
                static_cast<uint8_t>(std::clamp(255.0f * (2.0f - d) / 2.0f, 0.0f, 255.0f));
        }
    return m;
}

// The one picture matches the shadow, the eight rim copies and the letters blended in turn,
// with each of them on or off, the shadow to either side.
TEST(LetteringComposer, OnePictureLooksAsTheLayersBlendedInTurn) {
    struct Case {
        std::string name;
        Lettering look;
    };
    Lettering plain;
    plain.color = Color(1.0f, 0.8f, 0.2f, 1.0f);
    Lettering rimmed = plain;
    rimmed.outlineColor = Color(0.1f, 0.0f, 0.3f, 0.9f);
    rimmed.outline = 2.0f;
    Lettering shadowed = rimmed;
    shadowed.shadowColor = Color(0.0f, 0.0f, 0.0f, 0.45f);
    shadowed.shadow = {3.0f, 4.0f};
    // A negative offset puts the shadow left of and above the letters, so the picture needs its
    // margin there. Letters at 0.6 opacity let the rim and shadow beneath them count in the
    // result.
    Lettering upLeft = shadowed;
    upLeft.shadow = {-2.0f, -5.0f};
    upLeft.color.a = 0.6f;
    const Case cases[] = {{"letters", plain},
                          {"rim", rimmed},
                          {"rim and shadow", shadowed},
                          {"shadow up left, see-through letters", upLeft}};
    const PixelBuffer mask = Mask();
    platform::LetteringComposer composer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::RenderedText text = composer.Compose(mask, c.look);
        // The reported size stays that of the letters alone; left and top say where they start
        // within the picture.
        EXPECT_EQ(text.width, mask.width);
        EXPECT_EQ(text.height, mask.height);
        const PixelBuffer& got = text.picture->pixels();
        Layered want(got.width, got.height);
        const int rim = static_cast<int>(std::lround(c.look.outline));
        if (c.look.shadowColor.a > 0.0f)
            want.Over(mask, text.left + static_cast<int>(c.look.shadow.x),
                      text.top + static_cast<int>(c.look.shadow.y), c.look.shadowColor);
        // With no rim the loop ends at once. Otherwise the copies sit a full rim away along both
        // axes, so a rim of 2 has corners at 2, 2.
        for (int dy = -1; rim > 0 && dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dx != 0 || dy != 0)
                    want.Over(mask, text.left + dx * rim, text.top + dy * rim, c.look.outlineColor);
        want.Over(mask, text.left, text.top, c.look.color);
        int off = 0;
        for (int y = 0; y < got.height; ++y)
            for (int x = 0; x < got.width; ++x) {
                const float* w = &want.rgba[(static_cast<size_t>(y) * got.width + x) * 4];
                const uint8_t* g = got.At(x, y);
                off += std::abs(g[3] - w[3] * 255.0f) > 2.0f;
                // At very low alpha a straight colour rests on few levels and rounding swamps it,
                // so there only alpha is compared.
                if (w[3] > 0.05f)
                    for (int i = 0; i < 3; ++i) off += std::abs(g[i] - w[i] * 255.0f) > 2.0f;
            }
        EXPECT_EQ(off, 0) << "channels more than two levels off";
    }
}

}  // namespace
