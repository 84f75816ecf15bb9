#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/video/renderer.h"

namespace platform {

namespace {

int PixelSize(int canvasSize, float pixelsPerUnit) {
    // A size of 40 at 0.5 pixels per unit gives 20; tiny scales still give one pixel.
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(canvasSize) * pixelsPerUnit)));
}

}  // namespace

int Text::FitSize(FontLibrary& fonts, const Rect& box, float ppu) {
    // The key holds what the fit depends on, so a label that stays the same skips the search. A
    // new property that affects the fit must be added here, or the old size would be kept.
    const std::string key =
        text + '\x1f' + std::to_string(box.width) + 'x' + std::to_string(box.height) + '@' +
        std::to_string(ppu) + '/' + std::to_string(resizeTextMinSize) + '-' +
        std::to_string(resizeTextMaxSize) + (wrap ? "w" : "n") + std::to_string(lineSpacing) +
        std::to_string(static_cast<int>(fontStyle));
    if (key == m_fitKey) return m_fitSize;
    const float boxW = box.width * ppu, boxH = box.height * ppu;
    auto fits = [&](int size) {
        const int px = PixelSize(size, ppu);
        const auto lines = fonts.WrapLines(fontStyle, px, text, wrap ? boxW : 0.0f);
        const float step = std::round(fonts.LineHeight(fontStyle, px) * lineSpacing);
        // The last line counts with its full height and the others with the spaced step: three
        // lines of height 20 at spacing 1.5 need 2 * 30 + 20 = 80.
        const float height = step * static_cast<float>(lines.size() - 1) +
                             static_cast<float>(fonts.LineHeight(fontStyle, px));
        if (height > boxH) return false;
        return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // Needed with wrapping too, since lines break between words and a single long word can
            // exceed the box.
            return static_cast<float>(fonts.LineWidth(fontStyle, px, l)) <= boxW;
        });
    };
    // Binary search for the largest size that fits; the minimum is used when none does.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    int best = lo;
    while (lo <= hi) {
        // The search assumes that when a size fits, smaller ones do too. Limits 10 and 80 try 45
        // first, then go on in 46..80 or 10..44.
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    m_fitKey = key;
    m_fitSize = best;
    return best;
}

void Text::Draw(const UiDrawContext& context) {
    if (text.empty()) return;
    FontLibrary& fonts = Engine::Current().Module<FontLibrary>();
    const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1.0f;
    m_drawnSize = resizeTextForBestFit ? FitSize(fonts, context.rect, ppu) : fontSize;
    const Color fill = EffectiveColor();
    const bool rimmed = outlineColor.a > 0.0f && outlineWidth > 0.0f,
               shadowed = shadowColor.a > 0.0f;
    const int pixelSize = PixelSize(m_drawnSize, ppu);
    const float wrapWidth = wrap ? context.rect.width * ppu : 0.0f;
    const float alignX = HorizontalFraction(alignment);
    if ((rimmed || shadowed) && !Engine::Current().Module<Renderer>().fillsInSoftware()) {
        // A graphics card blends copies for next to nothing, while laying rim and shadow into
        // one picture costs the processor at every change of the text: there the letters are
        // rendered once in white and drawn tinted, the shadow, the rim around, the face.
        const RenderedText letters =
            fonts.Render(text, fontStyle, pixelSize, Lettering{}, wrapWidth, alignX, lineSpacing);
        if (shadowed)
            DrawPicture(context, letters, shadowOffset, shadowColor * stateTint(), fill.a);
        if (rimmed)
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    if (dx != 0 || dy != 0)
                        DrawPicture(
                            context, letters,
                            Vector2{static_cast<float>(dx), static_cast<float>(dy)} * outlineWidth,
                            outlineColor * stateTint(), fill.a);
        DrawPicture(context, letters, {}, Color(fill.r, fill.g, fill.b, 1.0f), fill.a);
        return;
    }
    // Shadow, rim and letters in one picture, rendered when one of them changes; the letters'
    // own opacity fades the whole of it, so a fading label is not rendered again.
    Lettering look;
    look.color = Color(fill.r, fill.g, fill.b, 1.0f);
    if (rimmed) {
        look.outlineColor = outlineColor * stateTint();
        look.outline = outlineWidth * ppu;
    }
    if (shadowed) {
        look.shadowColor = shadowColor * stateTint();
        look.shadow = Vector2{shadowOffset.x, -shadowOffset.y} * ppu;
    }
    DrawPicture(context,
                fonts.Render(text, fontStyle, pixelSize, look, wrapWidth, alignX, lineSpacing), {},
                Color::white(), fill.a);
}

void Text::DrawPicture(const UiDrawContext& context, const RenderedText& rendered, Vector2 offset,
                       Color tint, float fade) const {
    const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1.0f;
    const Rect& box = context.rect;
    const float alignX = HorizontalFraction(alignment), alignY = VerticalFraction(alignment);
    const Texture& picture = *rendered.picture;
    // The letters' block is aligned in the box (local units, y up); the picture reaches past it
    // by the rim and the shadow.
    const float letterW = static_cast<float>(rendered.width) / ppu,
                letterH = static_cast<float>(rendered.height) / ppu;
    const float w = static_cast<float>(picture.width()) / ppu,
                h = static_cast<float>(picture.height()) / ppu;
    const Vector2 blockTop{box.x + (box.width - letterW) * alignX + offset.x,
                           box.y + (box.height - letterH) * alignY + letterH + offset.y};
    Vector2 origin{blockTop.x - static_cast<float>(rendered.left) / ppu,
                   blockTop.y + static_cast<float>(rendered.top) / ppu - h};
    const Affine2D& m = context.localToScreen;
    if (m.b == 0.0f && m.c == 0.0f) {
        // Unrotated: put the picture's corner on a whole pixel so the letters stay crisp.
        const Vector2 corner = m.Apply({origin.x, origin.y + h});
        const Vector2 snapped{std::round(corner.x), std::round(corner.y)};
        origin += Vector2{(snapped.x - corner.x) / m.a, (snapped.y - corner.y) / m.d};
    }
    context.Quad(&picture, Rect{origin.x, origin.y, w, h}, Rect{0, 0, 1, 1},
                 Color{tint.r, tint.g, tint.b, tint.a * fade});
}

}  // namespace platform
