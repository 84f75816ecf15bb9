#include "platform/video/image_codec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using platform::ImageCodec;
using Bytes = std::vector<uint8_t>;

namespace {

platform::PixelBuffer Gradient(int width, int height) {
    platform::PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.SetPixel(x, y, platform::Color(x / float(width), y / float(height), 0.5f, 1.0f));
    return pixels;
}

Bytes Png(int width, int height) {
    TempDir dir;
    EXPECT_TRUE(ImageCodec::WritePng(Gradient(width, height), dir.path() / "p.png"));
    std::ifstream in(dir.path() / "p.png", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Jpeg(int width, int height) {
    return ImageCodec::EncodeJpeg(Gradient(width, height), 90);
}

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// The frame header's offset in an encoder's JPEG (its first SOF0 marker).
size_t FrameAt(const Bytes& jpeg) {
    for (size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc0) return i;
    ADD_FAILURE() << "no frame header";
    return 0;
}

// The JPEG with the size its frame header declares replaced; the picture data stays as it was.
Bytes Declaring(Bytes jpeg, int width, int height) {
    size_t at = FrameAt(jpeg);
    jpeg[at + 5] = uint8_t(height >> 8);
    jpeg[at + 6] = uint8_t(height);
    jpeg[at + 7] = uint8_t(width >> 8);
    jpeg[at + 8] = uint8_t(width);
    return jpeg;
}

// A comment segment and fill bytes before the encoder's segments: legal, and the size walk
// must step over them.
Bytes WithCommentAndFill(Bytes jpeg) {
    const Bytes extra = {0xff, 0xfe, 0x00, 0x05, 'h', 'i', '!', 0xff};
    jpeg.insert(jpeg.begin() + 2, extra.begin(), extra.end());
    return jpeg;
}

// A 1x1 BMP: a format SDL2_image reads but a downloaded picture is never meant to be.
Bytes Bmp() {
    Bytes b(58, 0);
    const std::pair<size_t, uint8_t> fields[] = {{0, 'B'}, {1, 'M'}, {2, 58}, {10, 54}, {14, 40},
                                                 {18, 1},  {22, 1},  {26, 1}, {28, 24}, {56, 255}};
    for (auto [at, value] : fields) b[at] = value;
    return b;
}

// Found by the picture fuzzer: a JPEG start, a frame header of a kind the decoder does not take,
// and "<svg" further on; SDL2_image's generic loader took it for SVG and leaked.
Bytes JpegStartWithSvgInside() {
    return {0xff, 0xd8, 0xff, 0x01, 0xff, 0x01, 0xff, 0xc5, 0xff, 0xff, 0xff, 0x01,
            0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01,
            0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01,
            0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01, 0xff, 0x01,
            0xff, 0xff, 0x01, 0xff, 0xed, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f,
            0x01, 0xff, 0xff, 0x01, 0xff, 0x3c, 0x73, 0x76, 0x67, 0x01, 0xff, 0x01};
}

// A real PNG whose header claims another size; its pixel data no longer fits it.
Bytes PngDeclaring(int width, int height) {
    Bytes png = Png(4, 3);
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = uint8_t(uint32_t(width) >> (24 - 8 * i));
        png[20 + i] = uint8_t(uint32_t(height) >> (24 - 8 * i));
    }
    return png;
}

}  // namespace

TEST(ImageCodecHeader, ReadsFormatAndDeclaredSize) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::string type;
        int width, height;
    };
    const Case cases[] = {
        {"png", Png(24, 10), "PNG", 24, 10},
        {"jpeg", Jpeg(13, 7), "JPG", 13, 7},
        {"jpeg with a comment and fill bytes", WithCommentAndFill(Jpeg(5, 9)), "JPG", 5, 9},
        {"jpeg declaring 40000x30000", Declaring(Jpeg(8, 8), 40000, 30000), "JPG", 40000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto header = ImageCodec::ReadHeader(c.bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->type, c.type);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

TEST(ImageCodecHeader, AnythingElseHasNoHeader) {
    const Bytes png = Png(4, 4);
    const Bytes jpeg = Jpeg(4, 4);
    const std::pair<const char*, Bytes> cases[] = {
        {"nothing", {}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut inside its header", Bytes(png.begin(), png.begin() + 20)},
        {"jpeg cut before its frame", Bytes(jpeg.begin(), jpeg.begin() + FrameAt(jpeg) + 4)},
        {"jpeg start and end only", {0xff, 0xd8, 0xff, 0xd9}},
        {"jpeg with a segment shorter than its length field",
         {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x01, 0xff, 0xc0}},
        {"bmp", Bmp()},
        // Found by the picture fuzzer: a broken PNG signature followed by SVG text went to the
        // SVG reader, which leaked on every such download.
        {"svg behind a broken png signature", Text("\x89\x11PNG\r\n\x1a<svg\n\xc0\xc5")},
        {"svg", Text("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' "
                     "height='4'/></svg>")},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(ImageCodec::ReadHeader(bytes));
    }
}

TEST(ImageCodecDecode, DecodesPngAndJpegAtTheirSize) {
    const std::pair<const char*, Bytes> cases[] = {
        {"png", Png(24, 10)},
        {"jpeg", Jpeg(24, 10)},
        {"jpeg with a comment", WithCommentAndFill(Jpeg(24, 10))}};
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        auto pixels = ImageCodec::Decode(bytes);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->width, 24);
        EXPECT_EQ(pixels->height, 10);
        EXPECT_EQ(pixels->channels, 4);
        EXPECT_NEAR(pixels->GetPixel(20, 8).r, 20 / 24.0f, 0.06f);
    }
}

TEST(ImageCodecDecode, RefusesOtherFormatsAndOversizedPicturesBeforeDecoding) {
    struct Case {
        const char* what;
        Bytes bytes;
        const char* logged;
    };
    const int over = ImageCodec::kMaxSide + 1;
    const Case cases[] = {
        {"bmp", Bmp(), "neither PNG nor JPEG"},
        {"svg",
         Text("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' "
              "height='4'/></svg>"),
         "neither PNG nor JPEG"},
        {"svg behind a broken png signature", Text("\x89\x11PNG\r\n\x1a<svg\n\xc0\xc5"),
         "neither PNG nor JPEG"},
        {"jpeg start with svg inside", JpegStartWithSvgInside(), "cannot decode picture"},
        // A few hundred bytes that would have the decoder allocate gigabytes.
        {"jpeg declaring 40000x40000", Declaring(Jpeg(8, 8), 40000, 40000),
         "declares a size of 40000x40000"},
        {"jpeg one pixel too wide", Declaring(Jpeg(8, 8), over, 8), "declares a size of"},
        {"jpeg with no height", Declaring(Jpeg(8, 8), 8, 0), "declares a size of 8x0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_FALSE(ImageCodec::Decode(c.bytes));
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST(ImageCodecDecode, TheCallersSideLimitHolds) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool decodes;
        const char* logged;
    };
    Bytes cutPng = Png(64, 64);
    cutPng.resize(40);
    const Case cases[] = {
        {"png at the limit", Png(64, 64), true, ""},
        {"jpeg within the limit", Jpeg(40, 30), true, ""},
        {"png one pixel too wide", Png(65, 8), false, "declares a size of 65x8"},
        {"jpeg one pixel too tall", Jpeg(8, 65), false, "declares a size of 8x65"},
        {"png declaring 60000x60000", PngDeclaring(60000, 60000), false,
         "declares a size of 60000x60000"},
        {"png with its pixels cut off", cutPng, false, "cannot decode picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        auto pixels = ImageCodec::Decode(c.bytes, 64);
        ASSERT_EQ(pixels.has_value(), c.decodes);
        if (!pixels) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}
