#include "platform/video/image_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "support/engine_fixture.h"

using platform::ImageCodec;
using Bytes = std::vector<uint8_t>;

namespace {

platform::PixelBuffer Pixels(int width, int height) {
    platform::PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.SetPixel(x, y, platform::Color(0.9f, 0.4f, 0.1f, 1.0f));
    return pixels;
}

Bytes Png(int width, int height) {
    TempDir dir;
    const auto file = dir.path() / "p.png";
    EXPECT_TRUE(ImageCodec::WritePng(Pixels(width, height), file));
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Jpeg(int width, int height) {
    return ImageCodec::EncodeJpeg(Pixels(width, height), 80);
}

void PutBigEndian(Bytes& bytes, size_t at, uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes[at + static_cast<size_t>(i)] = value & 0xFF;
}

// A real PNG whose header now claims another size; its pixel data no longer fits it.
Bytes PngClaiming(uint32_t width, uint32_t height) {
    Bytes bytes = Png(4, 3);
    PutBigEndian(bytes, 16, width, 4);
    PutBigEndian(bytes, 20, height, 4);
    return bytes;
}

// A real JPEG whose start-of-frame now claims another size.
Bytes JpegClaiming(uint32_t width, uint32_t height) {
    Bytes bytes = Jpeg(4, 3);
    for (size_t at = 2; at + 9 < bytes.size(); ++at)
        if (bytes[at] == 0xFF && (bytes[at + 1] == 0xC0 || bytes[at + 1] == 0xC2)) {
            PutBigEndian(bytes, at + 5, height, 2);
            PutBigEndian(bytes, at + 7, width, 2);
            return bytes;
        }
    ADD_FAILURE() << "no start-of-frame in the encoded JPEG";
    return bytes;
}

Bytes Truncated(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

}  // namespace

TEST(ImageCodec, ThePictureSizeIsReadFromTheHeaderAlone) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<std::pair<int, int>> size;
    };
    const Case cases[] = {
        {"png", Png(37, 5), std::pair{37, 5}},
        {"jpeg", Jpeg(33, 17), std::pair{33, 17}},
        {"png claiming 60000 x 60000", PngClaiming(60000, 60000), std::pair{60000, 60000}},
        {"jpeg claiming 65535 x 2", JpegClaiming(65535, 2), std::pair{65535, 2}},
        {"png claiming zero width", PngClaiming(0, 5), std::nullopt},
        {"png cut inside its header", Truncated(Png(37, 5), 20), std::nullopt},
        {"jpeg cut before its frame", Truncated(Jpeg(33, 17), 6), std::nullopt},
        {"gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, std::nullopt},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'},
         std::nullopt},
        {"nothing", Bytes{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto size = ImageCodec::PeekSize(c.bytes);
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (!size) continue;
        EXPECT_EQ(size->width, c.size->first);
        EXPECT_EQ(size->height, c.size->second);
    }
}

TEST(ImageCodec, DecodingRefusesPicturesThatClaimTooMuch) {
    struct Case {
        const char* what;
        Bytes bytes;
        int maxSide;
        bool decodes;
        const char* logged;
    };
    const Case cases[] = {
        {"png within the limit", Png(64, 64), 64, true, ""},
        {"jpeg within the limit", Jpeg(40, 30), 64, true, ""},
        {"png one pixel too wide", Png(65, 8), 64, false, "claims 65x8"},
        {"jpeg one pixel too tall", Jpeg(8, 65), 64, false, "claims 8x65"},
        // A few hundred bytes that would take gigabytes once decoded.
        {"png bomb", PngClaiming(60000, 60000), ImageCodec::kMaxSide, false, "claims 60000x60000"},
        {"jpeg bomb", JpegClaiming(65535, 65535), ImageCodec::kMaxSide, false,
         "claims 65535x65535"},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}, ImageCodec::kMaxSide, false,
         "not a PNG or JPEG"},
        {"png with its pixels cut off", Truncated(Png(64, 64), 40), 64, false, "cannot decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        const auto pixels = ImageCodec::Decode(c.bytes, c.maxSide);
        ASSERT_EQ(pixels.has_value(), c.decodes);
        if (pixels) {
            const auto size = ImageCodec::PeekSize(c.bytes);
            EXPECT_EQ(pixels->width, size->width);
            EXPECT_EQ(pixels->height, size->height);
        } else {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}
