#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/engine_module.h"
#include "platform/core/vector2.h"
#include "platform/video/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Engine;
class LetteringComposer;

/// The game's typefaces: DejaVu Sans (fonts-dejavu-core), Bold for titles.
enum class FontStyle { Regular, Bold };

/// How a string's letters look: their colour and, when visible, a rim `outline` pixels wide
/// (eight copies round the letters) and a drop shadow `shadow` pixels off (y down), each in its
/// colour, alpha included.
struct Lettering {
    Color color = Color::white();
    Color outlineColor = Color::clear();
    float outline = 0.0f;
    Color shadowColor = Color::clear();
    Vector2 shadow;
};

/// A rendered string: one picture with shadow, rim and letters laid together, and where the
/// letters' block sits in it (its size is what alignment works with).
struct RenderedText {
    std::shared_ptr<Texture> picture;
    int left = 0, top = 0, width = 0, height = 0;
};

/// Fonts and rendered strings (SDL2_ttf). A rendered string is a texture cached by its text,
/// font, pixel size, lettering, wrap width, alignment and line spacing, so a label that does not
/// change is rendered (and its rim and shadow laid in) once, and drawn as one picture. Strings
/// are UTF-8. Without a font file, text renders empty (and an error is logged once); it never
/// fails towards the caller.
class FontLibrary : public EngineModule {
  public:
    /// Rendered strings kept; the least recently used goes first.
    static constexpr size_t kCacheCapacity = 768;

    explicit FontLibrary(Engine& engine);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font file used for a style; empty when none is installed.
    static std::filesystem::path FontFile(FontStyle style);
    static std::u32string DecodeUtf8(std::string_view text);

    bool HasGlyph(FontStyle style, char32_t codepoint);
    /// Height of one line in pixels at `pixelSize`.
    int LineHeight(FontStyle style, int pixelSize);
    /// Width in pixels of a single line.
    int LineWidth(FontStyle style, int pixelSize, const std::string& line);
    /// Splits at line breaks and, when `maxWidth` > 0, between words so each line fits (a word
    /// wider than that keeps a line of its own).
    std::vector<std::string> WrapLines(FontStyle style, int pixelSize, const std::string& text,
                                       float maxWidth);

    /// The string in `look`, lines aligned by `alignX` (0 left, 0.5 centre, 1 right).
    RenderedText Render(const std::string& text, FontStyle style, int pixelSize,
                        const Lettering& look, float wrapWidth, float alignX, float lineSpacing);
    /// Plain letters in `color` (alpha ignored: the caller fades them).
    std::shared_ptr<Texture> Render(const std::string& text, FontStyle style, int pixelSize,
                                    Color color, float wrapWidth, float alignX, float lineSpacing);

    size_t cachedCount() const { return m_cache.size(); }
    /// Strings actually rendered so far (cache misses).
    uint64_t renderCount() const { return m_renderCount; }

  private:
    TTF_Font* Font(FontStyle style, int pixelSize);
    /// The lines' coverage, one byte a pixel.
    PixelBuffer Letters(const std::vector<std::string>& lines, FontStyle style, int pixelSize,
                        float alignX, float lineSpacing);

    struct Cached {
        RenderedText text;
        std::list<std::string>::iterator use;
    };
    std::unique_ptr<LetteringComposer> m_composer;
    std::map<std::pair<int, int>, TTF_Font*> m_fonts;
    // Line widths measured so far, by font, size and line: fitting a label to its box and
    // wrapping it measure the same lines again and again.
    std::unordered_map<std::string, int> m_widths;
    std::unordered_map<std::string, Cached> m_cache;
    std::list<std::string> m_recent;  // front: most recently used
    uint64_t m_renderCount = 0;
    bool m_reportedMissing = false;
    bool m_ready = false;
};

}  // namespace platform
