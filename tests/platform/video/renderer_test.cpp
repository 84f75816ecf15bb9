#include "platform/video/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/video/camera.h"
#include "platform/video/image_codec.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/sprite_group.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/terrain_renderer.h"
#include "platform/video/texture_cache.h"
#include "support/engine_fixture.h"

namespace {

using platform::Color;
using platform::PixelBuffer;

// Columns below w / 2 take the left colour and the rest the right one, so a flipped picture can be
// told from an unflipped one. The same colour twice gives a plain picture.
PixelBuffer Solid(int w, int h, Color left, Color right) {
    PixelBuffer p(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.SetPixel(x, y, x < w / 2 ? left : right);
    return p;
}

// The tolerance of 0.02 is about 5 steps of 255, which leaves room for rounding: 0.5, for one, has
// no exact 8-bit value.
void ExpectColor(const PixelBuffer& frame, int x, int y, Color want) {
    const Color got = frame.GetPixel(x, y);
    EXPECT_NEAR(got.r, want.r, 0.02f) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 0.02f) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 0.02f) << "at " << x << "," << y;
}

class RendererTest : public EngineTest {
  protected:
    RendererTest() {
        // The renderer reference and the sky colour have member initialisers, so both are set
        // before this body runs.
        renderer.EnableOffscreen(80, 48);
        auto& cam = Make("Camera").AddComponent<platform::Camera>();
        cam.viewHeight = 4.8f;  // 10 pixels per metre
        cam.backgroundTop = cam.backgroundBottom = sky;
        camera = &cam;
    }
    // At 10 pixels per unit a texel covers one screen pixel: a 20x20 picture at the origin fills
    // columns 30 to 49 and rows 14 to 33. Smoothing is off so that colour edges stay hard. The
    // reference is to the live component, so a test can change it between frames.
    platform::SpriteRenderer& SpriteAt(platform::Vector2 at, PixelBuffer pixels) {
        auto texture = platform::Texture::FromPixels(std::move(pixels));
        texture->smooth = false;
        auto& s = Make("Sprite").AddComponent<platform::SpriteRenderer>();
        s.sprite = platform::Sprite::FromTexture(texture, 10.0f);
        s.transform().SetPosition(at);
        return s;
    }
    platform::Renderer& renderer = engine().Module<platform::Renderer>();
    platform::Camera* camera = nullptr;
    const Color sky = Color::FromHex(0x2040ff);
};

TEST_F(RendererTest, CaptureIsTheDrawnFrameInRgb) {
    Frames(1);
    const PixelBuffer frame = renderer.CaptureScreen();
    ASSERT_EQ(frame.width, 80);
    ASSERT_EQ(frame.height, 48);
    EXPECT_EQ(frame.channels, 3);
    // 80 * 48 * 3 = 11520 bytes, so the rows follow one another without padding.
    EXPECT_EQ(frame.data.size(), 80u * 48u * 3u);
    ExpectColor(frame, 0, 0, sky);
    ExpectColor(frame, 79, 47, sky);
}

TEST_F(RendererTest, SpritesDrawTintedAtTheirPlaceAndFlip) {
    auto& s =
        SpriteAt({0, 0}, Solid(20, 20, Color(1, 0, 0), Color(0, 0, 1)));  // 2x2 m at the centre
    Frames(1);
    PixelBuffer frame = renderer.CaptureScreen();
    // Columns 35 and 44 lie on either side of the sprite's middle at 40, so the flip further down
    // has to swap their colours.
    ExpectColor(frame, 35, 24, Color(1, 0, 0));
    ExpectColor(frame, 44, 24, Color(0, 0, 1));
    ExpectColor(frame, 5, 5, sky);
    s.flipX = true;
    // The tint multiplies the texels: a full red of 1 times 0.5 is drawn as 0.5.
    s.color = Color(1, 1, 1, 1) * Color(0.5f, 0.5f, 0.5f, 1);
    Frames(1);
    frame = renderer.CaptureScreen();
    ExpectColor(frame, 35, 24, Color(0, 0, 0.5f));
    ExpectColor(frame, 44, 24, Color(0.5f, 0, 0));
    // This puts the sprite's centre 100 pixels left of the middle, at column -60.
    camera->transform().SetPosition({10, 0});  // the sprite leaves the view
    Frames(1);
    ExpectColor(renderer.CaptureScreen(), 40, 24, sky);
}

// The green sprite is made first, so drawing in order of creation would leave red on top; the
// sorting orders have to override that.
TEST_F(RendererTest, LowerSortingOrdersDrawFirst) {
    auto& front = SpriteAt({0, 0}, Solid(20, 20, Color(0, 1, 0), Color(0, 1, 0)));
    auto& back = SpriteAt({0, 0}, Solid(20, 20, Color(1, 0, 0), Color(1, 0, 0)));
    front.sortingOrder = 5;
    back.sortingOrder = -5;
    Frames(1);
    ExpectColor(renderer.CaptureScreen(), 40, 24, Color(0, 1, 0));
}

// The line at height 0 falls on row 24. The 0.5 m band is 5 pixels deep, rows 24 to 28, so row 26
// is edge while row 40, 1.6 m down, is ground.
TEST_F(RendererTest, TerrainFillsTheGroundBelowItsLineWithAnEdgeBand) {
    auto& t = Make("Terrain").AddComponent<platform::TerrainRenderer>();
    t.SetPoints({{-10, 0}, {0, 0}, {10, 0}});
    t.bottom = -10;
    t.groundTop = t.groundBottom = Color(0.5f, 0.25f, 0);
    t.edgeTop = t.edgeBottom = Color(0, 1, 0);
    t.edgeThickness = 0.5f;
    Frames(1);
    const PixelBuffer frame = renderer.CaptureScreen();
    ExpectColor(frame, 40, 20, sky);                    // above the line
    ExpectColor(frame, 40, 26, Color(0, 1, 0));         // within 0.5 m below it
    ExpectColor(frame, 40, 40, Color(0.5f, 0.25f, 0));  // deep ground
}

TEST_F(RendererTest, CameraMapsWorldToScreenAndBack) {
    camera->transform().SetPosition({3, 1});
    const platform::Vector2 screen{80, 48};
    // The camera's own place maps to the middle of the screen. The next point is 1 m right and 1 m
    // up from it: 40 + 10 = 50 and 24 - 10 = 14.
    EXPECT_EQ(camera->WorldToScreen({3, 1}, screen), (platform::Vector2{40, 24}));
    EXPECT_EQ(camera->WorldToScreen({4, 2}, screen), (platform::Vector2{50, 14}))
        << "y grows down on screen";
    const auto back = camera->ScreenToWorld({50, 14}, screen);
    EXPECT_NEAR(back.x, 4.0f, 1e-5f);
    EXPECT_NEAR(back.y, 2.0f, 1e-5f);
}

// PNG is lossless, so the three colour bytes must match exactly; the loaded picture has a fourth
// channel, which is left out of the comparison. JPEG is lossy, so its pixel is compared within
// 0.05, and the effect of quality is read from the encoded size.
TEST(ImageCodec, PngRoundTripsAndJpegEncodesAtTheGivenQuality) {
    TempDir dir;
    PixelBuffer rgb(64, 32, 3);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) rgb.SetPixel(x, y, Color(x / 63.0f, y / 31.0f, 0.5f));
    ASSERT_TRUE(platform::ImageCodec::WritePng(rgb, dir.path() / "a.png"));
    auto loaded = platform::ImageCodec::LoadFile(dir.path() / "a.png");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width, 64);
    EXPECT_EQ(loaded->channels, 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(std::vector<uint8_t>(loaded->At(x, y), loaded->At(x, y) + 3),
                      std::vector<uint8_t>(rgb.At(x, y), rgb.At(x, y) + 3));

    const auto low = platform::ImageCodec::EncodeJpeg(rgb, 10);
    const auto high = platform::ImageCodec::EncodeJpeg(rgb, 95);
    ASSERT_GT(low.size(), 2u);
    // JPEG data begins with the start-of-image marker, FF D8.
    EXPECT_EQ(low[0], 0xFF);
    EXPECT_EQ(low[1], 0xD8);
    EXPECT_LT(low.size(), high.size());
    auto decoded = platform::ImageCodec::Decode(high);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 64);
    EXPECT_NEAR(decoded->GetPixel(10, 10).r, rgb.GetPixel(10, 10).r, 0.05f);
    // The shared screenshot is JPEG data under a .png name.
    ASSERT_TRUE(platform::ImageCodec::WriteJpeg(rgb, dir.path() / "screenshot.png", 75));
    // This can load only if the format is taken from the data and not from the file name.
    EXPECT_TRUE(platform::ImageCodec::LoadFile(dir.path() / "screenshot.png"));
    EXPECT_FALSE(platform::ImageCodec::Decode(std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(RendererTest, TextureCachePrefersFilesThenGeneratorsThenAPlaceholder) {
    auto& cache = engine().Module<platform::TextureCache>();
    cache.AddSearchDir(m_dataDir.path());
    // The file is 4 pixels wide and the generated pictures are 8, so the width tells which source
    // a texture came from.
    ASSERT_TRUE(platform::ImageCodec::WritePng(Solid(4, 4, Color(1, 0, 0), Color(1, 0, 0)),
                                               m_dataDir.path() / "red.png"));
    cache.RegisterGenerator("red.png", [] { return Solid(8, 8, Color(0, 1, 0), Color(0, 1, 0)); });
    cache.RegisterGenerator("drawn.png",
                            [] { return Solid(8, 8, Color(0, 1, 0), Color(0, 1, 0)); });
    EXPECT_EQ(cache.Get("red.png")->width(), 4) << "a file wins over its generator";
    EXPECT_EQ(cache.Get("drawn.png")->width(), 8);
    EXPECT_EQ(cache.Get("drawn.png"), cache.Get("drawn.png"));
    // An unknown name gives a texture with a real size instead of null, and the name goes to the
    // log.
    auto missing = cache.Get("nope.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_GT(missing->width(), 0);
    EXPECT_TRUE(m_log.Contains("nope.png"));
}

TEST(Sprite, RectsAreKeptInsideTheTextureAndDownloadsPivotAtTheCentre) {
    auto texture = platform::Texture::FromPixels(PixelBuffer(100, 50, 3));
    // Three-channel input is widened to four channels.
    EXPECT_EQ(texture->pixels().channels, 4);
    // From (90, 40) a 100x50 texture has only 10 by 10 pixels left, so the 50x50 request is cut to
    // that.
    auto s = platform::Sprite::Create(texture, {90, 40, 50, 50}, {0, 0});
    EXPECT_EQ(s->rect(), (platform::Rect{90, 40, 10, 10}));
    auto whole = platform::Sprite::FromTexture(texture);
    EXPECT_EQ(whole->rect(), (platform::Rect{0, 0, 100, 50}));
    EXPECT_EQ(whole->pivot(), (platform::Vector2{0.5f, 0.5f}));
    // No scale was passed, and 100 by 50 pixels come out as 1 by 0.5 units: the default is 100
    // pixels per unit.
    EXPECT_EQ(whole->worldSize(), (platform::Vector2{1.0f, 0.5f}));
}

}  // namespace

namespace {

// The drawing operations of what `draw` draws.
std::vector<platform::DrawRecord> Recorded(platform::Renderer& renderer,
                                           const std::function<void()>& draw) {
    std::vector<platform::DrawRecord> frame;
    renderer.SetRecorder([&](const platform::DrawRecord& r) { frame.push_back(r); });
    draw();
    // The recorder refers to the local vector, so it has to be taken off before returning; a later
    // draw would write to a vector that no longer exists.
    renderer.SetRecorder({});
    return frame;
}

// An opaque layer over the whole view hides what sorts below it: neither the camera's
// background nor the sprite behind is drawn; a see-through or narrow layer hides nothing.
TEST_F(RendererTest, WhatAnOpaqueLayerCoversWholeIsNotDrawn) {
    auto& behind = SpriteAt({0, 0}, Solid(20, 20, Color(1, 0, 0), Color(1, 0, 0)));
    behind.sortingOrder = -10;
    auto& layer = Make("Layer").AddComponent<platform::ParallaxLayer>();
    // The layer spans heights -3 to 3 and the view -2.4 to 2.4, so it covers the view with room to
    // spare.
    layer.sprite = platform::Sprite::FromTexture(
        platform::Texture::FromPixels(Solid(100, 60, Color(0, 1, 0), Color(0, 1, 0))), 10.0f);
    layer.factor = 0.0f;
    layer.repeatX = false;                      // one tile, 10 m wide over the 8 m view
    layer.transform().SetPosition({0, -3.0f});  // 6 m tall from 3 m below the view's centre
    layer.sortingOrder = -5;
    auto& front = SpriteAt({0, 0}, Solid(10, 10, Color(0, 0, 1), Color(0, 0, 1)));
    auto drawnTextures = [&](const std::vector<platform::DrawRecord>& frame) {
        std::vector<const platform::Texture*> out;
        // A fill has no picture and is listed as null, which is how the camera's background shows
        // up in the list.
        for (const auto& r : frame)
            out.push_back(r.kind == platform::DrawRecord::Kind::Fill ? nullptr : r.texture);
        return out;
    };
    const auto covered = drawnTextures(Recorded(renderer, [&] { Frames(1); }));
    EXPECT_EQ(covered, (std::vector<const platform::Texture*>{layer.sprite->texture().get(),
                                                              front.sprite->texture().get()}));
    ExpectColor(renderer.CaptureScreen(), 5, 5, Color(0, 1, 0));
    ExpectColor(renderer.CaptureScreen(), 40, 24, Color(0, 0, 1));

    struct Case {
        const char* name;
        std::function<void()> change;
    };
    for (const Case& c : {Case{"see-through", [&] { layer.color.a = 0.5f; }},
                          Case{"too low", [&] {
                                   // The layer now spans heights -1 to 5 and leaves the lowest 1.4
                                   // m of the view open. The sprite behind is still hidden by it,
                                   // yet has to be drawn, since the layer must cover the whole
                                   // view to drop anything.
                                   layer.transform().SetPosition({0, -1.0f});
                               }}}) {
        // Undoes the case before. With the alpha still at 0.5, the second case would pass whatever
        // the layer's position did.
        layer.color.a = 1.0f;
        layer.transform().SetPosition({0, -3.0f});
        c.change();
        const auto drawn = drawnTextures(Recorded(renderer, [&] { Frames(1); }));
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), behind.sprite->texture().get()),
                  drawn.end())
            << c.name;
        EXPECT_NE(std::find(drawn.begin(), drawn.end(), nullptr), drawn.end())
            << c.name << ": the sky is drawn";
    }
}

// A repeating layer far along a course stands where its true tile width puts it: its tiles are
// laid at whole pixels, but whole-pixel steps from an origin hundreds of tiles away would drift.
TEST_F(RendererTest, ARepeatingLayerFarFromItsOriginKeepsItsPlace) {
    auto& layer = Make("Layer").AddComponent<platform::ParallaxLayer>();
    auto texture = platform::Texture::FromPixels(Solid(30, 60, Color(1, 0, 0), Color(0, 0, 1)));
    texture->smooth = false;
    layer.sprite = platform::Sprite::FromTexture(texture, 10.0f);
    layer.factor = 1.0f;                             // fixed in the world
    layer.transform().SetLocalScale({1.01f, 1.0f});  // 3.03 m: 30.3 pixels a tile
    layer.transform().SetPosition({0, -3.0f});       // covers the whole view
    const float tile = 3.03f, cameraX = 1000.0f;     // some 330 tiles along
    camera->transform().SetPosition({cameraX, 0});
    Frames(1);
    const PixelBuffer frame = renderer.CaptureScreen();
    int checked = 0;
    for (int px = 0; px < 80; ++px) {
        const double worldX = cameraX + (px + 0.5 - 40.0) / 10.0;
        const double phase = std::fmod(worldX, tile) / tile * 30.3;  // pixels into the tile
        if (std::abs(phase - 15.15) < 2.0 || phase < 2.0 || phase > 28.3) continue;
        ExpectColor(frame, px, 24, phase < 15.15 ? Color(1, 0, 0) : Color(0, 0, 1));
        ++checked;
    }
    EXPECT_GT(checked, 40);
}

// A picture drawn at another size than its own, tinted, shows each texel as the tint makes it
// (laid over the sky by its opacity), however the renderer gets it there: scaled on the copy
// or from a copy made at that size with the tint in it, in the first frame and the later ones.
TEST_F(RendererTest, APictureDrawnScaledAndTintedShowsEachTexelAsTheTintMakesIt) {
    PixelBuffer grid(4, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) grid.SetPixel(x, y, Color(x / 3.0f, y / 3.0f, 1.0f - x / 3.0f));
    auto& s = SpriteAt({0, 0}, grid);
    s.transform().SetLocalScale({10.0f, 10.0f});  // 0.4 m over 4 m: 10 pixels a texel
    const Color tints[] = {Color::white(), Color(0.8f, 0.6f, 1.0f, 1.0f),
                           Color(1.0f, 1.0f, 1.0f, 0.5f)};
    for (const Color& tint : tints) {
        s.color = tint;
        for (int frame = 0; frame < 3; ++frame) {
            Frames(1);
            const PixelBuffer shot = renderer.CaptureScreen();
            for (int ty = 0; ty < 4; ++ty)
                for (int tx = 0; tx < 4; ++tx) {
                    const Color texel = grid.GetPixel(tx, ty) * tint;
                    const Color want{sky.r + (texel.r - sky.r) * tint.a,
                                     sky.g + (texel.g - sky.g) * tint.a,
                                     sky.b + (texel.b - sky.b) * tint.a};
                    // The middle of the texel's 10 x 10 pixels, the sprite centred on screen.
                    ExpectColor(shot, 20 + tx * 10 + 5, 4 + ty * 10 + 5, want);
                }
        }
    }
}

// What the ground and an opaque layer's solid foot hide of the layers behind them is not
// drawn: the far layer is copied only down to where they begin, the rest of the frame shows
// what it should.
TEST_F(RendererTest, WhatTheGroundAndANearerSolidFootHideIsNotDrawn) {
    auto layer = [&](Color color, float footFrom, float y, int order) -> platform::ParallaxLayer& {
        PixelBuffer p(200, 100, 4);  // 20 x 10 m; see-through above row footFrom
        for (int py = 0; py < 100; ++py)
            for (int px = 0; px < 200; ++px)
                p.SetPixel(px, py, py >= footFrom ? color : Color::clear());
        auto& l = Make("Layer").AddComponent<platform::ParallaxLayer>();
        l.sprite =
            platform::Sprite::FromTexture(platform::Texture::FromPixels(std::move(p)), 10.0f);
        l.sprite->texture()->smooth = false;
        l.factor = 0.0f;
        l.transform().SetPosition({0, y});
        l.sortingOrder = order;
        return l;
    };
    auto& far = layer(Color(1, 0, 0), 0.0f, -5.0f, -20);  // opaque over the whole view
    layer(Color(0, 0, 1), 64.0f, -4.6f, -10);             // solid from 1 m below the centre: row 34
    auto& ground = Make("Ground").AddComponent<platform::TerrainRenderer>();
    ground.SetPoints({{-10, -1.6f}, {0, -1.6f}, {10, -1.6f}});  // row 40 down
    ground.bottom = -20;
    ground.groundTop = ground.groundBottom = Color(0, 1, 0);
    ground.edgeThickness = 0.0f;
    Frames(2);
    const auto frame = Recorded(renderer, [&] { Frames(1); });
    float lowest = 0.0f;
    for (const auto& r : frame)
        if (r.texture == far.sprite->texture().get()) lowest = std::max(lowest, r.target.yMax());
    EXPECT_GT(lowest, 0.0f) << "the far layer shows above the near one";
    EXPECT_LE(lowest, 34.0f) << "nothing of it is copied under the near layer's foot (row 34)";
    const PixelBuffer shot = renderer.CaptureScreen();
    ExpectColor(shot, 40, 10, Color(1, 0, 0));
    ExpectColor(shot, 40, 37, Color(0, 0, 1));
    ExpectColor(shot, 40, 45, Color(0, 1, 0));
    ground.SetEnabled(false);
    float reach = 0.0f;
    for (const auto& r : Recorded(renderer, [&] { Frames(1); }))
        if (r.texture != far.sprite->texture().get()) reach = std::max(reach, r.target.yMax());
    EXPECT_GE(reach, 48.0f) << "without the ground the near layer is copied to the bottom";
}

// A group draws its parts as one picture, the same as drawn one by one, and lays them again
// only when one changes: not as the group moves.
TEST_F(RendererTest, AGroupDrawsItsPartsAsOnePictureLaidAgainOnlyWhenOneChanges) {
    auto build = [&](platform::Vector2 at) {
        auto& root = Make("Body");
        root.transform().SetPosition(at);
        auto part = [&](const char* name, Color color,
                        platform::Vector2 offset) -> platform::SpriteRenderer& {
            auto texture = platform::Texture::FromPixels(Solid(20, 10, color, color));
            texture->smooth = false;
            auto& s = Make(name, &root).AddComponent<platform::SpriteRenderer>();
            s.sprite = platform::Sprite::FromTexture(texture, 10.0f);
            s.transform().SetLocalPosition(offset);
            return s;
        };
        part("Under", Color(1, 0, 0), {0, 0});
        auto& over = part("Over", Color(0, 1, 0, 0.5f), {0.5f, 0.5f});
        over.sortingOrder = 1;
        return &root;
    };
    platform::GameObject* loose = build({-2.0f, 0.0f});
    platform::GameObject* grouped = build({2.0f, 0.0f});
    auto& group = grouped->AddComponent<platform::SpriteGroup>();
    Frames(1);
    PixelBuffer shot = renderer.CaptureScreen();
    int differ = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                differ += std::abs(int(shot.At(x, y)[c]) - int(shot.At(x + 40, y)[c])) > 8;
    EXPECT_EQ(differ, 0) << "the grouped body looks as the loose one";
    const int laid = group.composedCount();
    for (int i = 0; i < 5; ++i) {
        grouped->transform().SetPosition({2.0f + 0.13f * i, 0.1f * i});
        grouped->transform().SetRotation(7.0f * i);
        Frames(1);
    }
    EXPECT_EQ(group.composedCount(), laid) << "moving and turning lays nothing again";
    auto* over =
        grouped->transform().Find("Over")->gameObject().GetComponent<platform::SpriteRenderer>();
    grouped->transform().SetRotation(0.0f);
    over->color = Color(0, 0, 1, 1);
    Frames(1);
    EXPECT_EQ(group.composedCount(), laid + 1);
    over->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(group.composedCount(), laid + 2);
    (void)loose;
}
// Sorting orders changed after a drawable was enabled take effect; a drawable disabled or
// enabled by another one while the world draws is skipped or drawn from the next frame.
TEST_F(RendererTest, DrawOrderFollowsChangesAndEditsWhileDrawing) {
    auto& red = SpriteAt({0, 0}, Solid(20, 20, Color(1, 0, 0), Color(1, 0, 0)));
    auto& green = SpriteAt({0, 0}, Solid(20, 20, Color(0, 1, 0), Color(0, 1, 0)));
    Frames(1);
    ExpectColor(renderer.CaptureScreen(), 40, 24, Color(0, 1, 0));
    red.sortingOrder = 3;
    Frames(2);
    ExpectColor(renderer.CaptureScreen(), 40, 24, Color(1, 0, 0));
    red.SetEnabled(false);
    Frames(1);
    ExpectColor(renderer.CaptureScreen(), 40, 24, Color(0, 1, 0));
    for (int i = 0; i < 40; ++i) {  // many enables and disables leave no stale slot behind
        green.SetEnabled(i % 2 == 0);
        red.SetEnabled(i % 2 == 1);
        Frames(1);
    }
    ExpectColor(renderer.CaptureScreen(), 40, 24, Color(1, 0, 0));
}

}  // namespace
