#include "platform/video/picture_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::PictureParts;

size_t Index(int x, int y, int width) {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

// ARGB pixels whose alpha `alpha(x, y)` gives.
struct Argb {
    int width, height;
    std::vector<uint32_t> pixels;
    Argb(int w, int h, const std::function<uint8_t(int, int)>& alpha)
        : width(w), height(h), pixels(static_cast<size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[Index(x, y, w)] = static_cast<uint32_t>(alpha(x, y)) << 24 | 0x336699u;
    }
    PictureParts Parts() const { return PictureParts(pixels.data(), width * 4, width, height); }
    uint8_t Alpha(int x, int y) const { return pixels[Index(x, y, width)] >> 24; }
};

// Every pixel that shows lies in exactly one part, a part said to be opaque holds only opaque
// pixels, and the solid foot starts where the picture turns opaque down to its bottom edge.
TEST(PictureParts, CoverWhatShowsOnceAndOpaquePartsHoldOnlyOpaquePixels) {
    struct Case {
        std::string name;
        Argb picture;
        int solidFrom;  // over the whole width
        size_t maxParts;
    };
    const Case cases[] = {
        {"opaque", Argb(200, 150, [](int, int) { return 255; }), 0, 1},
        {"see-through", Argb(200, 150, [](int, int) { return 0; }), 150, 0},
        {"sky over a solid foot", Argb(300, 200, [](int, int y) { return y < 96 ? 0 : 255; }), 96,
         1},
        {"skyline",
         Argb(320, 200,
              [](int x, int y) {
                  const int roof = 60 + (x / 40 % 3) * 30;  // buildings of three heights
                  return y < roof ? 0 : y < roof + 2 ? 128 : 255;
              }),
         128, 40},  // under the highest roof's soft edge, a whole cell down
        {"a disc",
         Argb(256, 160,
              [](int x, int y) {
                  const float d = std::hypot(x - 128.0f, y - 80.0f);
                  return d < 60 ? 255 : d < 64 ? 100 : 0;
              }),
         160, 40},
        {"small, not cut", Argb(60, 40, [](int x, int) { return x < 30 ? 0 : 255; }), 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureParts parts = c.picture.Parts();
        EXPECT_LE(parts.parts().size(), c.maxParts);
        std::vector<int> covered(static_cast<size_t>(c.picture.width * c.picture.height), 0);
        int opaqueWrong = 0;
        for (const auto& part : parts.parts())
            for (int y = part.rect.y; y < part.rect.y + part.rect.height; ++y)
                for (int x = part.rect.x; x < part.rect.x + part.rect.width; ++x) {
                    ++covered[Index(x, y, c.picture.width)];
                    opaqueWrong += part.opaque && c.picture.Alpha(x, y) != 255;
                }
        int wrong = 0;
        for (int y = 0; y < c.picture.height; ++y)
            for (int x = 0; x < c.picture.width; ++x) {
                const int n = covered[Index(x, y, c.picture.width)];
                wrong += n > 1 || (n == 0 && c.picture.Alpha(x, y) != 0);
            }
        EXPECT_EQ(wrong, 0) << "pixels that show in no part, or in two";
        EXPECT_EQ(opaqueWrong, 0);
        EXPECT_EQ(parts.SolidFrom(0, c.picture.width), c.solidFrom);
    }
}

// Per column: a foot that is solid only on one side counts there alone.
TEST(PictureParts, TheSolidFootIsFoundPerColumn) {
    const Argb picture(256, 128, [](int x, int y) { return x < 128 || y >= 64 ? 255 : 0; });
    const PictureParts parts = picture.Parts();
    EXPECT_EQ(parts.SolidFrom(0, 128), 0);
    EXPECT_EQ(parts.SolidFrom(128, 256), 64);
    EXPECT_EQ(parts.SolidFrom(100, 160), 64) << "the higher of the two";
}

}  // namespace
