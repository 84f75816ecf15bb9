/*
 * Flattens a coverage mask into one RGBA picture holding shadow, rim and letters. Compose sizes
 * the picture from the layers' offsets, copies the mask into the zero-padded m_padded, then reads
 * each pixel's layers from that one scratch at fixed offsets. A call rewrites m_padded, so two
 * calls on one composer must not overlap.
 */
#include "platform/video/lettering_composer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// Rounds to the nearest level: 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// v in 0..1 (a blend of such values) as a byte.
uint8_t UnitByte(float v) {
    // Only the top is capped, as rounding in the blend can pass 1: 1.002 would give 256 and wrap
    // to 0. `v` must not be negative.
    return static_cast<uint8_t>(std::min(255, static_cast<int>(v * 255.0f + 0.5f)));
}

}  // namespace

RenderedText LetteringComposer::Compose(const PixelBuffer& letters, const Lettering& look) {
    const bool rimmed = look.outlineColor.a > 0.0f && look.outline > 0.0f;
    const bool shadowed = look.shadowColor.a > 0.0f;
    const int rim = rimmed ? static_cast<int>(std::lround(look.outline)) : 0;
    const int sx = shadowed ? static_cast<int>(std::lround(look.shadow.x)) : 0;
    const int sy = shadowed ? static_cast<int>(std::lround(look.shadow.y)) : 0;
    RenderedText out;
    // Room for whichever layer reaches farther on this side. Letters 10 wide with rim 2 and shadow
    // x 3 get 2 columns on the left and 3 on the right, 15 in all.
    out.left = std::max(rim, -sx);
    out.top = std::max(rim, -sy);
    out.width = letters.width;
    out.height = letters.height;
    const int width = letters.width + out.left + std::max(rim, sx);
    const int height = letters.height + out.top + std::max(rim, sy);
    // The letters placed as in the picture, inside a margin as wide as the farthest copy
    // reaches: every copy's pixel is then read without a bounds check.
    const int pad = rim + std::max(std::abs(sx), std::abs(sy));
    const int pw = width + 2 * pad;
    m_padded.assign(static_cast<size_t>(pw) * static_cast<size_t>(height + 2 * pad), 0);
    for (int y = 0; y < letters.height; ++y)
        std::memcpy(&m_padded[static_cast<size_t>(y + out.top + pad) * static_cast<size_t>(pw) +
                              static_cast<size_t>(out.left + pad)],
                    letters.At(0, y), static_cast<size_t>(letters.width));
    // Where each layer's copy is read from, relative to the pixel: letters, shadow, rim.
    const ptrdiff_t stride = pw;
    // Negative because a copy moved right and down shows here what lies left and up: shadow (3, 2)
    // at stride 20 reads 43 bytes back.
    const ptrdiff_t shadowAt = -(sy * stride + sx);
    ptrdiff_t rimAt[8] = {};
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) rimAt[n++] = -(dy * rim * stride + dx * rim);
    // Divided by 255 here so that a coverage byte times it is at once an opacity in 0..1.
    const float shadowA = look.shadowColor.a / 255.0f, rimA = look.outlineColor.a / 255.0f,
                fillA = look.color.a / 255.0f;
    const Color sc = look.shadowColor, rc = look.outlineColor, fc = look.color;
    const uint8_t solid[4] = {Byte(fc.r), Byte(fc.g), Byte(fc.b), 255};
    const bool opaqueFill = fc.a >= 1.0f;
    PixelBuffer picture(width, height, 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* at = &m_padded[static_cast<size_t>(y + pad) * static_cast<size_t>(pw) +
                                      static_cast<size_t>(pad)];
        uint8_t* px = picture.At(0, y);
        for (int x = 0; x < width; ++x, ++at, px += 4) {
            const uint8_t l = at[0], s = shadowed ? at[shadowAt] : 0;
            uint8_t anyRim = 0;
            if (rim > 0)
                for (ptrdiff_t o : rimAt) anyRim |= at[o];
            // The picture starts zeroed, so a skipped pixel stays fully transparent.
            if ((l | s | anyRim) == 0) continue;
            if (l == 255 && opaqueFill) {  // inside the letters: nothing under them shows
                std::memcpy(px, solid, 4);
                continue;
            }
            // Premultiplied, layer over layer.
            float a = s * shadowA, r = sc.r * a, g = sc.g * a, b = sc.b * a;
            if (anyRim) {
                // What still shows through all eight copies: two at half coverage in an opaque rim
                // colour leave 0.25, so the rim covers 0.75.
                float through = 1.0f;
                for (ptrdiff_t o : rimAt) through *= 1.0f - at[o] * rimA;
                const float ra = 1.0f - through, keep = 1.0f - ra;
                r = rc.r * ra + r * keep, g = rc.g * ra + g * keep, b = rc.b * ra + b * keep;
                a = ra + a * keep;
            }
            const float la = l * fillA, keep = 1.0f - la;
            r = fc.r * la + r * keep, g = fc.g * la + g * keep, b = fc.b * la + b * keep;
            a = la + a * keep;
            if (a <= 0.0f) continue;
            // The picture stores straight alpha, so the colour is divided by the alpha it was
            // multiplied with.
            const float plain = 1.0f / a;
            px[0] = UnitByte(r * plain), px[1] = UnitByte(g * plain), px[2] = UnitByte(b * plain);
            px[3] = UnitByte(a);
        }
    }
    out.picture = Texture::FromPixels(std::move(picture));
    return out;
}

}  // namespace platform
