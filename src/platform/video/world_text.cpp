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
    const float scale = std::abs(transform().lossyScale().y);
    const float ppm = camera.PixelsPerUnit(renderer.screenSize());
    const float exact = size * scale * ppm;
    // Too small to read (or to render): nothing to show.
    if (exact < 1.5f) return;
    // Rendered at a size in steps of kSizeStep pixels and drawn at the exact one: a label that
    // grows (a taken coin's) is rendered a few times, not once a frame.
    const int pixelSize = exact < 2.0f * kSizeStep
                              ? static_cast<int>(std::lround(exact))
                              : static_cast<int>(std::ceil(exact / kSizeStep)) * kSizeStep;
    FontLibrary& fonts = Engine::Current().Module<FontLibrary>();
    // Local units per picture pixel: a pixel size of `pixelSize` spans `size` locally.
    const float perPixel = size / static_cast<float>(pixelSize);
    const bool rimmed = outlineColor.a > 0.0f && outlineWidth > 0.0f;
    if (rimmed && !renderer.fillsInSoftware()) {
        // A graphics card blends copies for next to nothing, while laying the rim into the
        // picture costs the processor at every size step: there the letters are rendered once
        // in white and drawn tinted, the rim around, then the face.
        const RenderedText letters =
            fonts.Render(text, fontStyle, pixelSize, Lettering{}, 0.0f, 0.5f, 1.0f);
        const float d = outlineWidth * size;
        const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
        for (Vector2 step : {Vector2{d, 0}, Vector2{-d, 0}, Vector2{0, d}, Vector2{0, -d},
                             Vector2{d, d}, Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}})
            DrawPicture(renderer, camera, letters, perPixel, step, rim);
        DrawPicture(renderer, camera, letters, perPixel, {}, color);
        return;
    }
    // Rim and letters in one picture; the letters' opacity fades the whole of it.
    Lettering look;
    look.color = Color(color.r, color.g, color.b, 1.0f);
    if (rimmed) {
        look.outlineColor = outlineColor;
        look.outline = outlineWidth * static_cast<float>(pixelSize);
    }
    DrawPicture(renderer, camera, fonts.Render(text, fontStyle, pixelSize, look, 0.0f, 0.5f, 1.0f),
                perPixel, {}, Color{1.0f, 1.0f, 1.0f, color.a});
}

void WorldText::DrawPicture(Renderer& renderer, const Camera& camera, const RenderedText& rendered,
                            float perPixel, Vector2 offset, Color tint) const {
    const Texture& picture = *rendered.picture;
    // The letters' block is centred on the object (moved by `offset`).
    const float left =
        (-0.5f * static_cast<float>(rendered.width) - static_cast<float>(rendered.left)) *
            perPixel +
        offset.x;
    const float top =
        (0.5f * static_cast<float>(rendered.height) + static_cast<float>(rendered.top)) * perPixel +
        offset.y;
    const float w = static_cast<float>(picture.width()) * perPixel,
                h = static_cast<float>(picture.height()) * perPixel;
    const Vector2 local[4] = {{left, top}, {left + w, top}, {left + w, top - h}, {left, top - h}};
    const Vector2 screen = renderer.screenSize();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = camera.WorldToScreen(transform().TransformPoint(local[i]), screen);
    const Color colors[4] = {tint, tint, tint, tint};
    renderer.DrawQuad(&picture, corners, Rect{0, 0, 1, 1}, colors);
}

}  // namespace platform
