/*
 * Checks text from the font library up to the pixels on the screen. The first tests call
 * FontLibrary directly and compare rendered pictures, line widths and its render count, which
 * tells a cached string from a new one. The later ones put a label on a canvas over a white
 * background, run a frame and look at the captured screen or the recorded draws. Changes to a
 * label are read back after Frames, once it has been drawn again.
 */
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/draw_record.h"
#include "platform/video/font_library.h"
#include "platform/video/renderer.h"
#include "support/engine_fixture.h"

namespace {

using platform::FontLibrary;
using platform::FontStyle;

// Counts pixels whose fourth channel, alpha, is above zero, so the faintest smoothed edge counts
// as covered.
int Coverage(const platform::Texture& t) {
    int covered = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) covered += t.pixels().At(x, y)[3] > 0;
    return covered;
}

class TextTest : public EngineTest {
  protected:
    FontLibrary& fonts = engine().Module<FontLibrary>();
};

TEST_F(TextTest, EveryTurkishLetterRendersAsItsOwnGlyph) {
    ASSERT_FALSE(FontLibrary::FontFile(FontStyle::Regular).empty())
        << "fonts-dejavu-core is missing";
    // The two lists are paired by index, a letter with its look-alike without or with the other
    // mark, so additions must go into both at the same place.
    const std::string letters[] = {"ı", "İ", "ş", "Ş", "ğ", "Ğ", "ç", "Ç", "ö", "Ö", "ü", "Ü"};
    const std::string bases[] = {"i", "I", "s", "S", "g", "G", "c", "C", "o", "O", "u", "U"};
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
        // A private-use character has no glyph: what a missing letter would look like.
        auto missing = fonts.Render("\uE000", style, 48, platform::Color::white(), 0, 0, 1);
        for (size_t i = 0; i < std::size(letters); ++i) {
            SCOPED_TRACE(letters[i]);
            const std::u32string cp = FontLibrary::DecodeUtf8(letters[i]);
            // The letter must be a single code point, not a base plus a combining mark, or cp[0]
            // would not stand for all of it.
            ASSERT_EQ(cp.size(), 1u);
            EXPECT_TRUE(fonts.HasGlyph(style, cp[0]));
            auto glyph = fonts.Render(letters[i], style, 48, platform::Color::white(), 0, 0, 1);
            auto base = fonts.Render(bases[i], style, 48, platform::Color::white(), 0, 0, 1);
            EXPECT_GT(Coverage(*glyph), 0);
            EXPECT_NE(glyph->pixels().data, missing->pixels().data);
            EXPECT_NE(glyph->pixels().data, base->pixels().data) << "the mark must show";
        }
        // Confirms what the comparison with `missing` rests on: the font has no glyph for this
        // character.
        EXPECT_FALSE(fonts.HasGlyph(style, U'\uE000'));
    }
}

TEST_F(TextTest, RenderedStringsAreCachedByTextFontSizeAndColour) {
    // The counts below are compared with this one, so renders made earlier do not matter.
    const uint64_t before = fonts.renderCount();
    auto first =
        fonts.Render("Çöl Geçidi", FontStyle::Bold, 40, platform::Color::white(), 0, 0.5f, 1);
    auto again =
        fonts.Render("Çöl Geçidi", FontStyle::Bold, 40, platform::Color::white(), 0, 0.5f, 1);
    EXPECT_EQ(first, again);
    // Two equal calls cost one render.
    EXPECT_EQ(fonts.renderCount(), before + 1);
    fonts.Render("Çöl Geçidi", FontStyle::Regular, 40, platform::Color::white(), 0, 0.5f, 1);
    fonts.Render("Çöl Geçidi", FontStyle::Bold, 41, platform::Color::white(), 0, 0.5f, 1);
    fonts.Render("Çöl Geçidi", FontStyle::Bold, 40, platform::Color::black(), 0, 0.5f, 1);
    fonts.Render("Çöl Geçidİ", FontStyle::Bold, 40, platform::Color::white(), 0, 0.5f, 1);
    // One render from the first pair plus four variants: another style, size 41 instead of 40,
    // another colour, and a last letter İ in place of i.
    EXPECT_EQ(fonts.renderCount(), before + 5);
}

TEST_F(TextTest, WrappingBreaksBetweenWordsAndAtLineBreaks) {
    // The limit is the exact width of the first two words, so they just fit and "500" has to move
    // to the next line.
    const int width = fonts.LineWidth(FontStyle::Regular, 30, "Dağ yolunda");
    auto lines = fonts.WrapLines(FontStyle::Regular, 30, "Dağ yolunda 500 m sür\nve topla",
                                 static_cast<float>(width));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Dağ yolunda");
    EXPECT_EQ(lines.back(), "ve topla");
    for (const auto& l : lines) EXPECT_LE(fonts.LineWidth(FontStyle::Regular, 30, l), width) << l;
}

class TextDrawTest : public EngineTest {
  protected:
    // Builds a white background and a black label over it, so dark pixels in a capture come from
    // the letters. The background is made first so that it lies behind. The label's 800 by 200
    // units become 400 by 100 pixels.
    TextDrawTest() {
        renderer.EnableOffscreen(960, 540);  // half the canvas: 0.5 pixels per unit
        auto& canvas = Make("Canvas");
        canvas.AddComponent<platform::Canvas>();
        auto& back = Make("Back", &canvas);
        back.AddComponent<platform::RectTransform>().Stretch();
        back.AddComponent<platform::Image>().color = platform::Color::white();
        auto& o = Make("Label", &canvas);
        o.AddComponent<platform::RectTransform>().Place({0, 0}, {960, 540}, {800, 200});
        label = &o.AddComponent<platform::Text>();
        label->color = platform::Color::black();
    }
    // Initialised before the constructor body runs, which already uses it.
    platform::Renderer& renderer = engine().Module<platform::Renderer>();
    platform::Text* label = nullptr;
};

TEST_F(TextDrawTest, BestFitShrinksLongTextIntoItsBoxAndKeepsShortTextLarge) {
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 10;
    label->resizeTextMaxSize = 120;
    label->text = "OYNA";
    Frames(1);
    const int shortSize = label->drawnFontSize();
    // Four letters fit at the largest size allowed, so best fit must not go below it.
    EXPECT_EQ(shortSize, 120);
    label->text =
        "Bu arabaya modifiye yapabilmek için satın almalısın! Bu arabaya geliştirme yapabilmek "
        "için.";
    // drawnFontSize reports the size last drawn, so a frame has to pass after the text changes.
    Frames(1);
    EXPECT_LT(label->drawnFontSize(), shortSize);
    EXPECT_GE(label->drawnFontSize(), 10);
    label->text = std::string(400, 'W');  // fits nowhere: the minimum
    Frames(1);
    EXPECT_EQ(label->drawnFontSize(), 10);
}

TEST_F(TextDrawTest, LettersAreDrawnInsideTheLabelsBoxOnly) {
    label->text = "İŞĞÇÖÜ ışğçöü";
    label->fontSize = 80;
    Frames(1);
    const platform::PixelBuffer frame = renderer.CaptureScreen();
    // The loop reads the first of three channels as red; another pixel layout would need other
    // indexes.
    ASSERT_EQ(frame.channels, 3);
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // Black on white makes one channel enough. Smoothed edge pixels lighter than half are
            // not counted.
            const bool dark = frame.At(x, y)[0] < 128;
            // The box: 400x100 pixels around the centre.
            const bool inBox = x >= 280 && x < 680 && y >= 220 && y < 320;
            (inBox ? inside : outside) += dark;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextDrawTest, AnOutlineRimsTheLettersInItsColourAndOnlyNearThem) {
    label->text = "1234m";
    label->fontSize = 120;
    // Draws a frame and returns the number of red pixels. The count of those far from the box is
    // reset here, so it belongs to the latest call.
    auto redPixels = [&](int& farFromBox) {
        Frames(1);
        const platform::PixelBuffer frame = renderer.CaptureScreen();
        int red = 0;
        farFromBox = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const uint8_t* p = frame.At(x, y);
                // White fails on green and blue and black fails on red, so the background and the
                // letters are both passed over.
                if (p[0] < 160 || p[1] > 100 || p[2] > 100) continue;
                ++red;
                // The box is 400x100 pixels around the centre; the rim reaches 5 px beyond it.
                farFromBox += x < 270 || x >= 690 || y < 210 || y >= 330;
            }
        return red;
    };
    int far = 0;
    EXPECT_EQ(redPixels(far), 0) << "no rim unless asked";
    label->outlineColor = platform::Color(1, 0, 0, 1);
    label->outlineWidth = 0.0f;
    EXPECT_EQ(redPixels(far), 0) << "a rim 0 wide is none";
    label->outlineWidth = 6.0f;  // 3 pixels at half scale
    EXPECT_GT(redPixels(far), 300);
    EXPECT_EQ(far, 0);
}

// A label with a rim and a shadow is one picture: rendered once while it stays the same, not
// again while it fades, again when its text changes; drawn as a single copy.
TEST_F(TextDrawTest, ARimmedShadowedLabelIsOnePictureRenderedOnceAndNotAgainAsItFades) {
    label->text = "35m";
    label->fontSize = 120;
    label->outlineColor = platform::Color(0, 0, 0, 0.9f);
    label->outlineWidth = 6.0f;
    label->shadowColor = platform::Color(0, 0, 0, 0.45f);
    label->shadowOffset = {0.0f, -8.0f};
    auto& fonts = engine().Module<FontLibrary>();
    Frames(1);
    // Taken after the first frame, so the label's own first render is already included.
    const uint64_t rendered = fonts.renderCount();
    std::vector<platform::DrawRecord> copies;
    renderer.SetRecorder([&](const platform::DrawRecord& r) {
        if (r.texture && r.texture->name().empty()) copies.push_back(r);
    });
    for (int i = 0; i < 10; ++i) {
        // Fades from 1 at i = 0 to 1 - 0.72 = 0.28 at i = 9, the opacity expected of the last
        // copy.
        label->color.a = 1.0f - 0.08f * static_cast<float>(i);
        Frames(1);
    }
    // The recorder refers to the local `copies`, so it is taken off before that vector goes out of
    // scope.
    renderer.SetRecorder({});
    EXPECT_EQ(fonts.renderCount(), rendered) << "a fade renders nothing new";
    ASSERT_EQ(copies.size(), 10u) << "one copy a frame: rim, shadow and letters together";
    EXPECT_NEAR(copies.back().color.a, 0.28f, 0.01f) << "the letters' opacity fades it whole";
    label->text = "36m";
    Frames(1);
    // New text costs one render, although the picture holds rim, shadow and letters.
    EXPECT_EQ(fonts.renderCount(), rendered + 1);
}

}  // namespace
