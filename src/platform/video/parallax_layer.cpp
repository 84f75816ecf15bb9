#include "platform/video/parallax_layer.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"
#include "platform/video/screen_cover.h"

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

bool ParallaxLayer::Place(const Camera& camera, Vector2 screen, Tiles& tiles) const {
    if (!sprite || !sprite->texture()) return false;
    const Rect tile = Tile(camera);
    const float ppu = camera.PixelsPerUnit(screen);
    // Every tile on whole pixels at one size, however the view moves: the picture is then
    // scaled once, and neighbours meet without a seam.
    tiles.width = static_cast<int>(std::lround(tile.width * ppu));
    tiles.height = static_cast<int>(std::lround(tile.height * ppu));
    if (tiles.width <= 0 || tiles.height <= 0) return false;
    const Vector2 corner = camera.WorldToScreen({tile.x, tile.yMax()}, screen);
    tiles.top = static_cast<int>(std::lround(corner.y));
    float left = corner.x;
    tiles.count = 1;
    if (repeatX) {
        // The tile over the screen's left edge, found at the tile's true width (far along a
        // course the origin is many tiles away, and whole-pixel steps would drift), then as
        // many as fill the screen.
        const float width = tile.width * ppu;
        left -= std::floor(left / width) * width;
        if (left > 0.0f) left -= width;
    }
    tiles.left = static_cast<int>(std::floor(left));
    if (repeatX)
        tiles.count = (static_cast<int>(screen.x) - tiles.left + tiles.width - 1) / tiles.width;
    return tiles.count > 0;
}

void ParallaxLayer::CoverBehind(Renderer& renderer, const Camera& camera, ScreenCover& cover) {
    Tiles tiles;
    if (color.a < 1.0f || !Place(camera, renderer.screenSize(), tiles)) return;
    const Texture& texture = *sprite->texture();
    const Rect& r = sprite->rect();
    const TexelRect source{static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                           static_cast<int>(std::lround(r.width)),
                           static_cast<int>(std::lround(r.height))};
    const PictureParts* parts = renderer.PartsOf(texture, source, tiles.width, tiles.height);
    if (!parts && !texture.opaque()) return;
    const int right = tiles.left + tiles.count * tiles.width;
    for (int strip = 0; strip < cover.strips(); ++strip) {
        const int x0 = cover.StripLeft(strip), x1 = cover.StripRight(strip);
        if (x0 < tiles.left || x1 > right) continue;  // not under the layer whole
        // The lowest start of solid rows among the tiles over these columns.
        int from = 0;
        for (int x = x0; x < x1;) {
            const int tileLeft = tiles.left + (x - tiles.left) / tiles.width * tiles.width;
            const int end = std::min(x1, tileLeft + tiles.width);
            if (parts) from = std::max(from, parts->SolidFrom(x - tileLeft, end - tileLeft));
            x = end;
        }
        if (from < tiles.height)
            cover.Cover(strip, static_cast<float>(tiles.top + from),
                        static_cast<float>(tiles.top + tiles.height));
    }
}

void ParallaxLayer::Draw(Renderer& renderer, const Camera& camera) {
    const Vector2 screen = renderer.screenSize();
    Tiles tiles;
    if (!Place(camera, screen, tiles)) return;
    const Texture& texture = *sprite->texture();
    const Rect& r = sprite->rect();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const Rect uv{r.x / tw, r.y / th, r.width / tw, r.height / th};
    const Color colors[4] = {color, color, color, color};
    const auto top = static_cast<float>(tiles.top),
               low = static_cast<float>(tiles.top + tiles.height);
    for (int i = 0; i < tiles.count; ++i) {
        const auto x0 = static_cast<float>(tiles.left + i * tiles.width);
        const auto x1 = x0 + static_cast<float>(tiles.width);
        const Vector2 corners[4] = {{x0, top}, {x1, top}, {x1, low}, {x0, low}};
        renderer.DrawQuad(&texture, corners, uv, colors);
    }
}

void ParallaxLayer::PreparePictures(Renderer& renderer) {
    if (sprite && sprite->texture()) renderer.Prepare(*sprite->texture());
}

}  // namespace platform
