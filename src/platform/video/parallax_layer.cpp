#include "platform/video/parallax_layer.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"

namespace platform {

void ParallaxLayer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || !sprite->texture()) return;
    const Vector2 screen = renderer.screenSize();
    const Rect view = camera.ViewRect(screen);
    const Vector2 eye = camera.transform().position();
    const Vector2 scale = transform().lossyScale();
    const Vector2 size{sprite->worldSize().x * scale.x, sprite->worldSize().y * scale.y};
    if (size.x <= 1e-4f || size.y <= 1e-4f) return;
    // Where the layer's origin appears: it keeps (1 - factor) of the camera's movement.
    const Vector2 origin = transform().position() + eye * (1.0f - factor);
    const Texture& texture = *sprite->texture();
    const Rect& r = sprite->rect();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const Rect uv{r.x / tw, r.y / th, r.width / tw, r.height / th};
    const Color colors[4] = {color, color, color, color};
    float x = repeatX ? origin.x + std::floor((view.x - origin.x) / size.x) * size.x : origin.x - size.x * 0.5f;
    const float end = repeatX ? view.xMax() : x + size.x * 0.5f;
    for (; x < end; x += size.x) {
        const Vector2 corners[4] = {camera.WorldToScreen({x, origin.y + size.y}, screen),
                                    camera.WorldToScreen({x + size.x, origin.y + size.y}, screen),
                                    camera.WorldToScreen({x + size.x, origin.y}, screen),
                                    camera.WorldToScreen({x, origin.y}, screen)};
        renderer.DrawQuad(&texture, corners, uv, colors);
        if (!repeatX) break;
    }
}

}  // namespace platform
