#include "platform/video/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/log.h"
#include "platform/video/lettering_composer.h"

namespace platform {

namespace {

// The folder named by the environment variable is tried before the system ones. The error_code
// form of is_regular_file keeps a missing or unreadable folder from throwing; when no folder has
// the file the path comes back empty, which callers test for.
std::filesystem::path FindFont(const char* fileName) {
    std::vector<std::filesystem::path> dirs;
    if (const char* custom = std::getenv("DORVELA_FONT_DIR")) dirs.emplace_back(custom);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/local/share/fonts");
    for (const auto& dir : dirs) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(dir / fileName, ec)) return dir / fileName;
    }
    return {};
}

// Everything that changes the picture goes into the key. An outline or shadow that would not show
// is left out, so looks that differ only there share one entry. The text comes last because it may
// itself contain the separator.
std::string CacheKey(const std::string& text, FontStyle style, int size, const Lettering& look,
                     float wrap, float alignX, float spacing) {
    std::ostringstream key;
    auto color = [&key](Color c) { key << c.r << ',' << c.g << ',' << c.b << ',' << c.a << '|'; };
    key << static_cast<int>(style) << '|' << size << '|';
    color(look.color);
    if (look.outlineColor.a > 0.0f && look.outline > 0.0f) {
        color(look.outlineColor);
        key << look.outline << '|';
    }
    if (look.shadowColor.a > 0.0f) {
        color(look.shadowColor);
        key << look.shadow.x << ',' << look.shadow.y << '|';
    }
    key << wrap << '|' << alignX << '|' << spacing << '|' << text;
    return key.str();
}

}  // namespace

FontLibrary::FontLibrary(Engine&) : m_composer(std::make_unique<LetteringComposer>()) {
    // TTF_Init counts its callers, so each engine takes and gives back its own reference.
    m_ready = TTF_Init() == 0;
    // With m_ready false, Font opens nothing and the destructor skips TTF_Quit, so the object
    // stays usable but its text is empty.
    if (!m_ready) Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last. The map may also
// hold nulls, left by fonts that failed to open.
FontLibrary::~FontLibrary() {
    m_cache.clear();
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

// The static paths are looked up once per process, at the first call, so a font installed or a
// folder variable changed later goes unnoticed. Bold falls back to the regular file when its own
// is absent.
std::filesystem::path FontLibrary::FontFile(FontStyle style) {
    static const std::filesystem::path regular = FindFont("DejaVuSans.ttf");
    static const std::filesystem::path bold = FindFont("DejaVuSans-Bold.ttf");
    return style == FontStyle::Bold && !bold.empty() ? bold : regular;
}

// The high bits of the lead byte give the sequence's length, and each byte after it adds six bits.
std::u32string FontLibrary::DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        // A byte that can't start a sequence, or a sequence cut off by the end of the text,
        // becomes one replacement character. Moving on by a single byte lets decoding pick up
        // again at the next good lead byte.
        if (length == 0 || i + length > text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the lead byte: for length 2 the mask is 0x1f.
        // The bytes C3 A9 give 3 here, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Returns a font the library owns and closes in its destructor; callers must not close it. Sizes
// are clamped before the lookup, so 600 and 512 share one font.
TTF_Font* FontLibrary::Font(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(static_cast<int>(style), pixelSize);
    if (auto found = m_fonts.find(key); found != m_fonts.end()) return found->second;
    TTF_Font* font = nullptr;
    const auto file = FontFile(style);
    if (m_ready && !file.empty()) font = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (!font && !m_reportedMissing) {
        m_reportedMissing = true;
        Log::Error("no DejaVu Sans font found (install fonts-dejavu-core); text stays empty");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed open is stored as null too, so the disk is not tried again for that style and size.
    m_fonts[key] = font;
    return font;
}

// Whether a face has a glyph does not depend on its size, so one fixed size serves every query.
bool FontLibrary::HasGlyph(FontStyle style, char32_t codepoint) {
    TTF_Font* font = Font(style, 32);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint)) != 0;
}

// Without a font the pixel size stands in for the line height, so layouts still get a usable
// number.
int FontLibrary::LineHeight(FontStyle style, int pixelSize) {
    TTF_Font* font = Font(style, pixelSize);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

int FontLibrary::LineWidth(FontStyle style, int pixelSize, const std::string& line) {
    if (line.empty()) return 0;
    // The factor keeps the styles' keys apart for sizes below 1024: style 1 at 40 pixels gives
    // 1064.
    std::string key = std::to_string(static_cast<int>(style) * 1024 + pixelSize);
    key += '|';
    key += line;
    if (auto found = m_widths.find(key); found != m_widths.end()) return found->second;
    TTF_Font* font = Font(style, pixelSize);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) w = 0;
    // Bounded: a label that changes every frame would otherwise fill it.
    if (m_widths.size() >= kCacheCapacity * 16) m_widths.clear();
    m_widths.emplace(std::move(key), w);
    return w;
}

// Fills lines greedily, measuring every candidate line whole through LineWidth rather than adding
// up word widths, so spaces and kerning count.
std::vector<std::string> FontLibrary::WrapLines(FontStyle style, int pixelSize,
                                                const std::string& text, float maxWidth) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        // Unwrapped paragraphs keep their spacing as written; the wrapping path below reads word
        // by word and so reduces runs of spaces to one.
        if (maxWidth <= 0.0f) {
            lines.push_back(paragraph);
            continue;
        }
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            std::string candidate = line.empty() ? word : line + " " + word;
            // An empty line accepts any word, however wide; otherwise an overlong word would push
            // out an empty line before it.
            if (!line.empty() &&
                static_cast<float>(LineWidth(style, pixelSize, candidate)) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = std::move(candidate);
            }
        }
        // Runs for a blank paragraph too, which keeps an empty line in the text as an empty line
        // on screen.
        lines.push_back(line);
    }
    // Empty text still yields one line, so its picture is one line high.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

RenderedText FontLibrary::Render(const std::string& text, FontStyle style, int pixelSize,
                                 const Lettering& look, float wrapWidth, float alignX,
                                 float lineSpacing) {
    const std::string key = CacheKey(text, style, pixelSize, look, wrapWidth, alignX, lineSpacing);
    if (auto found = m_cache.find(key); found != m_cache.end()) {
        // splice moves the list node itself, so the iterator stored in the cache entry stays
        // valid.
        m_recent.splice(m_recent.begin(), m_recent, found->second.use);
        return found->second.text;
    }
    const PixelBuffer letters = Letters(WrapLines(style, pixelSize, text, wrapWidth), style,
                                        pixelSize, alignX, lineSpacing);
    RenderedText rendered = m_composer->Compose(letters, look);
    ++m_renderCount;
    // The list and the map hold the same keys. The node must exist before the entry is stored,
    // since the entry keeps an iterator to it.
    m_recent.push_front(key);
    m_cache[key] = Cached{rendered, m_recent.begin()};
    while (m_cache.size() > kCacheCapacity) {
        // The map entry goes first because its key is read from the node removed next. A caller
        // still holding the picture keeps it alive through its shared pointer.
        m_cache.erase(m_recent.back());
        m_recent.pop_back();
    }
    return rendered;
}

std::shared_ptr<Texture> FontLibrary::Render(const std::string& text, FontStyle style,
                                             int pixelSize, Color color, float wrapWidth,
                                             float alignX, float lineSpacing) {
    Lettering plain;
    // Fixing alpha at 1 keeps it out of the cache key, so a fading label reuses one picture
    // instead of rendering a new one at each step.
    plain.color = Color(color.r, color.g, color.b, 1.0f);
    return Render(text, style, pixelSize, plain, wrapWidth, alignX, lineSpacing).picture;
}

// Works in two passes: the first renders the lines to learn the widest, the second copies each
// one's alpha into the shared buffer and frees its surface.
PixelBuffer FontLibrary::Letters(const std::vector<std::string>& lines, FontStyle style,
                                 int pixelSize, float alignX, float lineSpacing) {
    TTF_Font* font = Font(style, pixelSize);
    const int skip = LineHeight(style, pixelSize);
    const int step = std::max(1, static_cast<int>(std::lround(skip * lineSpacing)));
    std::vector<SDL_Surface*> rendered;
    int width = 1;
    for (const auto& line : lines) {
        // Only the letters' coverage is used (the colour is the caller's), so the surface is
        // read as it comes; converting it first was most of the cost of a changing number.
        SDL_Surface* s =
            font && !line.empty()
                ? TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255})
                : nullptr;
        if (s && s->format->BytesPerPixel != 4) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = converted;
        }
        if (s) width = std::max(width, s->w);
        // Nulls are kept for empty or failed lines, so the index still gives the line's row below.
        rendered.push_back(s);
    }
    // The last line takes its full height whatever the spacing: with skip 20, spacing 1.5 and
    // three lines, step is 30 and the height 30 * 2 + 20 = 80.
    const int height = std::max(1, step * (static_cast<int>(lines.size()) - 1) + skip);
    PixelBuffer out(width, height, 1);
    for (size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        // Shares out the spare width: a 60 pixel line in a 100 pixel block starts at 20 when
        // alignX is 0.5.
        const int x0 = static_cast<int>(std::lround((width - s->w) * alignX));
        const int y0 = static_cast<int>(i) * step;
        SDL_LockSurface(s);
        const uint32_t alphaMask = s->format->Amask;
        const int alphaShift = s->format->Ashift;
        const int columns = std::min(s->w, width - x0);
        for (int y = 0; y < s->h && y0 + y < height; ++y) {
            // Rows are found by pitch, as SDL may pad them beyond the width.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
            uint8_t* cover = out.At(x0, y0 + y);
            for (int x = 0; x < columns; ++x)
                cover[x] = static_cast<uint8_t>((row[x] & alphaMask) >> alphaShift);
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return out;
}

}  // namespace platform
