/*
 * Cuts pictures out of textures and fixes how large they are in the world. The factories end in
 * Create, which refuses a null texture and clips the rectangle; the private constructor then
 * replaces a pixelsPerUnit that is not positive by 100. Sprites share ownership of their texture,
 * so several can be cut from one without copying pixels.
 */
#include "platform/video/sprite.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/video/texture_cache.h"

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
               SpriteBorder border)
    : m_texture(std::move(texture)),
      m_rect(rect),
      m_pivot(pivot),
      m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      m_border(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) return nullptr;
    // Keep the rectangle inside the texture, so a bad authored rect cannot read past it.
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    rect.x = std::clamp(rect.x, 0.0f, w);
    rect.y = std::clamp(rect.y, 0.0f, h);
    // The position is clamped first because the room left depends on it: in a texture 64 pixels
    // wide, x 50 with width 30 becomes width 14.
    rect.width = std::clamp(rect.width, 0.0f, w - rect.x);
    rect.height = std::clamp(rect.height, 0.0f, h - rect.y);
    return std::shared_ptr<Sprite>(
        new Sprite(std::move(texture), rect, pivot, pixelsPerUnit, border));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name, float pixelsPerUnit,
                                     SpriteBorder border) {
    // Get gives a placeholder for an unknown name, so the size can be read without a null check.
    auto texture = Engine::Current().Module<TextureCache>().Get(name);
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit, border);
}

}  // namespace platform

namespace platform {

std::shared_ptr<Sprite> Sprite::LoadSized(const std::string& name, float widthUnits) {
    auto whole = Load(name);
    if (!whole || widthUnits <= 0.0f || whole->rect().width <= 0.0f) return whole;
    // Pixels per unit is the width over the wanted units: 256 pixels over 2 units gives 128, and
    // the height follows at the same scale.
    return Create(whole->texture(), whole->rect(), {0.5f, 0.5f}, whole->rect().width / widthUnits);
}

}  // namespace platform
