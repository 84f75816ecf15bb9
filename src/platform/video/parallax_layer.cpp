/*
 * Draws a sprite as a background that shifts by only part of the camera's movement. Tile works out
 * where one copy of the picture lies in the world for the current camera, and both public methods
 * build on it. CoversView tells the renderer whether everything beneath can be skipped, while Draw
 * lays copies side by side across the view.
 */
#include "platform/video/parallax_layer.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"

namespace platform {

// Reads the sprite without a check, so callers test it first. With factor 0.3 and the camera at x
// = 10, the origin shifts by 7.
Rect ParallaxLayer::Tile(const Camera& camera) const {
    const Vector2 scale = transform().lossyScale();
    const Vector2 size{sprite->worldSize().x * scale.x, sprite->worldSize().y * scale.y};
    // Where the layer's origin appears: it keeps (1 - factor) of the camera's movement.
    const Vector2 origin = transform().position() + camera.transform().position() * (1.0f - factor);
    return Rect{repeatX ? origin.x : origin.x - size.x * 0.5f, origin.y, size.x, size.y};
}

bool ParallaxLayer::CoversView(const Camera& camera, Vector2 screenSize) const {
    if (!sprite || !sprite->texture() || color.a < 1.0f || !sprite->texture()->opaque())
        return false;
    const Rect tile = Tile(camera), view = camera.ViewRect(screenSize);
    // A repeated layer still has to span the view vertically, since copies are added only
    // sideways.
    if (tile.width <= 1e-4f || tile.y > view.y || tile.yMax() < view.yMax()) return false;
    return repeatX || (tile.x <= view.x && tile.xMax() >= view.xMax());
}

void ParallaxLayer::Draw(Renderer& renderer, const Camera& camera) {
    if (!sprite || !sprite->texture()) return;
    const Vector2 screen = renderer.screenSize();
    const Rect view = camera.ViewRect(screen);
    const Rect tile = Tile(camera);
    if (tile.width <= 1e-4f || tile.height <= 1e-4f) return;
    const Texture& texture = *sprite->texture();
    const Rect& r = sprite->rect();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const Rect uv{r.x / tw, r.y / th, r.width / tw, r.height / th};
    const Color colors[4] = {color, color, color, color};
    // Steps back by whole tiles to the last edge at or left of the view: with tile.x 2, width 4
    // and view.x -5, floor(-1.75) is -2, so x starts at -6.
    float x = repeatX ? tile.x + std::floor((view.x - tile.x) / tile.width) * tile.width : tile.x;
    const float end = repeatX ? view.xMax() : tile.xMax();
    for (; x < end; x += tile.width) {
        const Vector2 corners[4] = {camera.WorldToScreen({x, tile.yMax()}, screen),
                                    camera.WorldToScreen({x + tile.width, tile.yMax()}, screen),
                                    camera.WorldToScreen({x + tile.width, tile.y}, screen),
                                    camera.WorldToScreen({x, tile.y}, screen)};
        renderer.DrawQuad(&texture, corners, uv, colors);
        if (!repeatX) break;
    }
}

}  // namespace platform
