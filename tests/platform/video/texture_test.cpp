#include "platform/video/texture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/image_codec.h"
#include "platform/video/renderer.h"
#include "platform/video/texture_cache.h"
#include "support/engine_fixture.h"

namespace {

using platform::Color;
using platform::ImageCodec;
using platform::PixelBuffer;
using platform::Texture;

// Even columns are half-transparent blue and odd ones opaque red, so the picture is not opaque and
// its alpha has to survive the file too.
PixelBuffer Stripes(int width, int height) {
    PixelBuffer p(width, height, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.SetPixel(x, y, x % 2 ? Color(1, 0, 0) : Color(0, 0, 1, 0.5f));
    return p;
}

class TextureFileTest : public EngineTest {
  protected:
    // A failed write is reported but does not stop the test; the path is returned either way.
    std::filesystem::path Write(const char* name, const PixelBuffer& pixels) {
        auto file = m_dataDir.path() / name;
        EXPECT_TRUE(ImageCodec::WritePng(pixels, file));
        return file;
    }
};

TEST_F(TextureFileTest, APngsSizeComesFromItsHeaderAndOtherFilesHaveNone) {
    // Unequal sides would reveal a swapped width and height.
    const auto png = Write("wide.png", Stripes(37, 5));
    ASSERT_TRUE(ImageCodec::PngSize(png));
    EXPECT_EQ(ImageCodec::PngSize(png)->width, 37);
    EXPECT_EQ(ImageCodec::PngSize(png)->height, 5);
    const auto text = m_dataDir.path() / "not.png";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // PngSize reads it.
    std::ofstream(text) << "not a picture at all, but long enough";
    EXPECT_FALSE(ImageCodec::PngSize(text));
    EXPECT_FALSE(ImageCodec::PngSize(m_dataDir.path() / "missing.png"));
}

// A picture taken from a file is decoded on the first use of its pixels, to exactly what an
// eager load gives; its size is known before.
TEST_F(TextureFileTest, AFileTextureDecodesOnFirstUseToTheSamePixels) {
    const PixelBuffer original = Stripes(9, 4);
    const auto file = Write("stripes.png", original);
    auto& cache = engine().Module<platform::TextureCache>();
    cache.AddSearchDir(m_dataDir.path());
    auto texture = cache.Get("stripes.png");
    EXPECT_EQ(texture->width(), 9);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_FALSE(texture->decoded());
    auto eager = Texture::FromPixels(*ImageCodec::LoadFile(file));
    EXPECT_EQ(texture->pixels().data, eager->pixels().data);
    EXPECT_TRUE(texture->decoded());
    EXPECT_EQ(cache.Get("stripes.png"), texture) << "one texture per name";
}

TEST_F(TextureFileTest, AFileThatFailsLaterShowsAPlaceholderOfItsSize) {
    const auto file = Write("gone.png", Stripes(6, 3));
    auto texture = Texture::FromFile(file, 6, 3, "gone.png");
    // The file goes before the first pixels() call. Had it been decoded earlier, (2, 1) would show
    // the blue stripe and not magenta.
    std::filesystem::remove(file);
    const PixelBuffer& shown = texture->pixels();
    EXPECT_EQ(shown.width, 6);
    EXPECT_EQ(shown.height, 3);
    EXPECT_EQ(shown.GetPixel(2, 1), Color(1, 0, 1));
    EXPECT_TRUE(m_log.Contains("could not be decoded"));

    auto replaced = Texture::FromFile(Write("kept.png", Stripes(6, 3)), 6, 3, "kept.png");
    const uint64_t version = replaced->version();
    replaced->SetPixels(Stripes(2, 2));
    EXPECT_EQ(replaced->width(), 2) << "new pixels replace the file's picture";
    EXPECT_EQ(replaced->pixels().width, 2);
    EXPECT_GT(replaced->version(), version);
}

}  // namespace

namespace {

// Once the renderer holds a file picture's pixels it lets go of its own copy; the pixels come
// back, the same, when asked for, and its opacity stays known without decoding again.
TEST_F(TextureFileTest, AFilePictureReleasedAfterUploadDecodesAgainTheSame) {
    PixelBuffer opaque(8, 6, 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) opaque.SetPixel(x, y, Color(x / 8.0f, y / 6.0f, 0.5f));
    auto fromFile = Texture::FromFile(Write("opaque.png", opaque), 8, 6, "opaque.png");
    // A copy and not a reference, because the texture's own pixels are released below.
    const PixelBuffer first = fromFile->pixels();
    // Asked while the pixels are there, so the answer can outlast their release.
    EXPECT_TRUE(fromFile->opaque());
    fromFile->ReleasePixels();
    EXPECT_FALSE(fromFile->decoded());
    EXPECT_TRUE(fromFile->opaque());
    EXPECT_FALSE(fromFile->decoded()) << "opacity is remembered, not decoded again";
    EXPECT_EQ(fromFile->pixels().data, first.data);

    auto made = Texture::FromPixels(Stripes(4, 4));
    made->ReleasePixels();
    EXPECT_TRUE(made->decoded()) << "a picture made in memory has no file to come back from";
    // The even stripes have an alpha of 0.5.
    EXPECT_FALSE(made->opaque());
    EXPECT_EQ(made->pixels().width, 4);
}

// Pictures asked for together are decoded side by side, each once, to what one decoded alone
// gives; those decoded already are left as they are.
TEST_F(TextureFileTest, DecodingManyAtOnceDecodesEachOnceToTheSamePixels) {
    std::vector<std::shared_ptr<const Texture>> textures;
    std::vector<PixelBuffer> originals;
    for (int i = 0; i < 12; ++i) {
        originals.push_back(Stripes(20 + i, 7 + i));
        const std::string name = "many" + std::to_string(i) + ".png";
        const auto file = Write(name.c_str(), originals.back());
        textures.push_back(Texture::FromFile(file, 20 + i, 7 + i, name));
    }
    (void)textures[3]->pixels();  // one decoded before
    const uint64_t before = Texture::fileDecodes();
    Texture::DecodeAll(textures);
    EXPECT_EQ(Texture::fileDecodes(), before + 11);
    Texture::DecodeAll(textures);
    EXPECT_EQ(Texture::fileDecodes(), before + 11) << "nothing decoded twice";
    for (size_t i = 0; i < textures.size(); ++i) {
        EXPECT_TRUE(textures[i]->decoded());
        EXPECT_EQ(textures[i]->pixels().data, originals[i].data) << i;
    }
}

// A large picture decoded ahead (as a scene is built) is decoded once: the frame that prepares
// it waits for that decoding instead of starting another. Headless, nothing is decoded ahead.
TEST_F(TextureFileTest, APictureDecodedAheadIsDecodedOnceAndOnlyWhenFramesAreDrawn) {
    auto& renderer = engine().Module<platform::Renderer>();
    const auto headless =
        Texture::FromFile(Write("headless.png", Stripes(16, 8)), 16, 8, "headless.png");
    uint64_t before = Texture::fileDecodes();
    renderer.DecodeAhead(*headless);
    Frames(1);
    EXPECT_EQ(Texture::fileDecodes(), before) << "a headless session decodes nothing";

    renderer.EnableOffscreen(40, 20);
    const auto ahead = Texture::FromFile(Write("ahead.png", Stripes(16, 8)), 16, 8, "ahead.png");
    before = Texture::fileDecodes();
    renderer.DecodeAhead(*ahead);
    EXPECT_TRUE(ahead->fromFile());  // answered while it may still be decoding
    // Decoded on its own, before any frame asks for it.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ahead->decoded() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    EXPECT_TRUE(ahead->decoded());
    renderer.Prepare(*ahead);
    renderer.FinishPreparing();
    EXPECT_EQ(Texture::fileDecodes(), before + 1);
    Frames(2);
    EXPECT_EQ(Texture::fileDecodes(), before + 1) << "decoded once";
}

}  // namespace
