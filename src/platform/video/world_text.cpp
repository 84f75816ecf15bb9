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
    // Rim and letters in one picture; the letters' opacity fades the whole of it.
    Lettering look;
    look.color = Color(color.r, color.g, color.b, 1.0f);
    if (outlineColor.a > 0.0f && outlineWidth > 0.0f) {
        look.outlineColor = outlineColor;
        look.outline = outlineWidth * static_cast<float>(pixelSize);
    }
    const RenderedText rendered = Engine::Current().Module<FontLibrary>().Render(
        text, fontStyle, pixelSize, look, 0.0f, 0.5f, 1.0f);
    const Texture& picture = *rendered.picture;
    // Local units per picture pixel: a pixel size of `pixelSize` spans `size` locally. The
    // letters' block is centred on the object.
    const float perPixel = size / static_cast<float>(pixelSize);
    const float left =
        (-0.5f * static_cast<float>(rendered.width) - static_cast<float>(rendered.left)) * perPixel;
    const float top =
        (0.5f * static_cast<float>(rendered.height) + static_cast<float>(rendered.top)) * perPixel;
    const float w = static_cast<float>(picture.width()) * perPixel,
                h = static_cast<float>(picture.height()) * perPixel;
    const Vector2 local[4] = {{left, top}, {left + w, top}, {left + w, top - h}, {left, top - h}};
    const Vector2 screen = renderer.screenSize();
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = camera.WorldToScreen(transform().TransformPoint(local[i]), screen);
    const Color tint{1.0f, 1.0f, 1.0f, color.a};
    const Color colors[4] = {tint, tint, tint, tint};
    renderer.DrawQuad(&picture, corners, Rect{0, 0, 1, 1}, colors);
}

}  // namespace platform
