#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace platform {

namespace {

int PixelSize(int canvasSize, float pixelsPerUnit) {
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(canvasSize) * pixelsPerUnit)));
}

}  // namespace

int Text::FitSize(FontLibrary& fonts, const Rect& box, float ppu) {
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
        const float height = step * static_cast<float>(lines.size() - 1) +
                             static_cast<float>(fonts.LineHeight(fontStyle, px));
        if (height > boxH) return false;
        return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return static_cast<float>(fonts.LineWidth(fontStyle, px, l)) <= boxW;
        });
    };
    // Binary search for the largest size that fits; the minimum is used when none does.
    int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
    int best = lo;
    while (lo <= hi) {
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
    const int px = PixelSize(m_drawnSize, ppu);
    if (shadowColor.a > 0.0f)
        DrawLayer(context, fonts, px, shadowColor * stateTint(), shadowOffset);
    if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
        // Eight offset copies in the rim colour: one cached texture, drawn around the letters.
        const Color rim = outlineColor * stateTint();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    DrawLayer(
                        context, fonts, px, rim,
                        Vector2{static_cast<float>(dx), static_cast<float>(dy)} * outlineWidth);
    }
    DrawLayer(context, fonts, px, EffectiveColor(), {});
}

void Text::DrawLayer(const UiDrawContext& context, FontLibrary& fonts, int pixelSize, Color tint,
                     Vector2 offset) const {
    const float ppu = context.pixelsPerUnit > 0 ? context.pixelsPerUnit : 1.0f;
    const Rect& box = context.rect;
    const float alignX = HorizontalFraction(alignment), alignY = VerticalFraction(alignment);
    // The letters in white, coloured by the vertices: the shadow, the rim and the face share one
    // texture, so a changing number is set once a frame, not once a layer.
    auto texture = fonts.Render(text, fontStyle, pixelSize, Color::white(),
                                wrap ? box.width * ppu : 0.0f, alignX, lineSpacing);
    const float w = static_cast<float>(texture->width()) / ppu,
                h = static_cast<float>(texture->height()) / ppu;
    Vector2 origin{box.x + (box.width - w) * alignX + offset.x,
                   box.y + (box.height - h) * alignY + offset.y};
    const Affine2D& m = context.localToScreen;
    if (m.b == 0.0f && m.c == 0.0f) {
        // Unrotated: put the texture's corner on a whole pixel so the letters stay crisp.
        const Vector2 corner = m.Apply({origin.x, origin.y + h});
        const Vector2 snapped{std::round(corner.x), std::round(corner.y)};
        origin += Vector2{(snapped.x - corner.x) / m.a, (snapped.y - corner.y) / m.d};
    }
    context.Quad(texture.get(), Rect{origin.x, origin.y, w, h}, Rect{0, 0, 1, 1}, tint);
}

}  // namespace platform
