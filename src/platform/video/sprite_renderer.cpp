/*
 * Turns a sprite's size and pivot into four local corners, has the camera place them on screen,
 * and hands the renderer one tinted quad with the matching part of the texture. While a
 * SpriteGroup has set m_inGroup, both methods leave the work to it.
 */
#include "platform/video/sprite_renderer.h"

#include <algorithm>
#include <utility>

#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"

namespace platform {

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
    if (m_inGroup || !sprite || !sprite->texture() || color.a <= 0.0f) return;
    const Texture& texture = *sprite->texture();
    const Vector2 size = sprite->worldSize();
    const Vector2 low{-sprite->pivot().x * size.x, -sprite->pivot().y * size.y};
    const Vector2 local[4] = {
        {low.x, low.y + size.y}, {low.x + size.x, low.y + size.y}, {low.x + size.x, low.y}, low};
    const Vector2 screen = renderer.screenSize();
    Vector2 corners[4];
    if (!camera.QuadOnScreen(transform(), local, screen, corners)) return;
    const Rect& r = sprite->rect();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    Rect uv{r.x / tw, r.y / th, r.width / tw, r.height / th};
    // Mirroring starts at the far edge and runs backwards with a negative size. Columns 64 to 96
    // of a texture 128 wide are x = 0.5 and width 0.25, and mirrored x = 0.75 and width -0.25.
    if (flipX) uv = Rect{uv.xMax(), uv.y, -uv.width, uv.height};
    if (flipY) uv = Rect{uv.x, uv.yMax(), uv.width, -uv.height};
    const Color colors[4] = {color, color, color, color};
    renderer.DrawQuad(&texture, corners, uv, colors);
}

void SpriteRenderer::PreparePictures(Renderer& renderer) {
    // A group's part is laid into the group's picture: the group gets it ready.
    if (!m_inGroup && sprite && sprite->texture()) renderer.Prepare(*sprite->texture());
}

}  // namespace platform
