/*
 * Draws a label as textured quads in the world. Draw works out the pixel size the label has on
 * screen and gets a texture of that size from the font library; DrawLayer then places it round the
 * object's origin, the rim's copies first and the letters over them.
 */
#include "platform/video/world_text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"

namespace platform {

void WorldText::Draw(Renderer& renderer, const Camera& camera) {
    if (text.empty() || color.a <= 0.0f || size <= 0.0f) return;
    // The absolute value keeps a mirrored object, whose scale is negative, from being skipped as
    // too small.
    const float scale = std::abs(transform().lossyScale().y);
    const float ppm = camera.PixelsPerUnit(renderer.screenSize());
    const int pixelSize = static_cast<int>(std::lround(size * scale * ppm));
    // Too small to read (or to render): nothing to show.
    if (pixelSize < 2) return;
    FontLibrary& fonts = Engine::Current().Module<FontLibrary>();
    // Local units per texture pixel: a pixel size of `pixelSize` spans `size` locally.
    const float perPixel = size / static_cast<float>(pixelSize);
    // The rim is one texture drawn eight times, shifted by d along the axes and diagonals; size
    // 0.5 and width 0.06 give 0.03 units. Its opacity is multiplied by the text's, so both fade
    // together.
    if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
        const auto rim = fonts.Render(text, fontStyle, pixelSize, outlineColor, 0.0f, 0.5f, 1.0f);
        const float d = outlineWidth * size;
        const Color tint{1.0f, 1.0f, 1.0f, outlineColor.a * color.a};
        for (Vector2 step : {Vector2{d, 0}, Vector2{-d, 0}, Vector2{0, d}, Vector2{0, -d},
                             Vector2{d, d}, Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}})
            DrawLayer(renderer, camera, *rim, perPixel, step, tint);
    }
    const auto letters = fonts.Render(text, fontStyle, pixelSize, color, 0.0f, 0.5f, 1.0f);
    DrawLayer(renderer, camera, *letters, perPixel, {}, Color{1.0f, 1.0f, 1.0f, color.a});
}

void WorldText::DrawLayer(Renderer& renderer, const Camera& camera, const Texture& letters,
                          float perPixel, Vector2 offset, Color tint) const {
    // perPixel leaves out the object's scale, because TransformPoint applies it below. With size
    // 0.5 at 40 pixels it is 0.0125, so a texture 100 pixels wide reaches 0.625 to each side.
    const float halfW = 0.5f * static_cast<float>(letters.width()) * perPixel;
    const float halfH = 0.5f * static_cast<float>(letters.height()) * perPixel;
    const Vector2 local[4] = {{offset.x - halfW, offset.y + halfH},
                              {offset.x + halfW, offset.y + halfH},
                              {offset.x + halfW, offset.y - halfH},
                              {offset.x - halfW, offset.y - halfH}};
    const Vector2 screen = renderer.screenSize();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = camera.WorldToScreen(transform().TransformPoint(local[i]), screen);
    // The colour is baked into the texture; the vertices carry only the opacity.
    const Color colors[4] = {tint, tint, tint, tint};
    renderer.DrawQuad(&letters, corners, Rect{0, 0, 1, 1}, colors);
}

}  // namespace platform
