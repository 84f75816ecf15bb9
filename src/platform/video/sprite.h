#pragma once

#include <memory>
#include <string>

#include "platform/core/vector2.h"
#include "platform/video/rect.h"
#include "platform/video/texture.h"

namespace platform {

/// Edges of a picture that keep their size when it is stretched (nine-slice), in pixels.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// A picture: a rectangle of a texture with a pivot. `rect` is in texture pixels with the
/// origin at the top-left corner; `pivot` is normalised with (0, 0) at the bottom-left and
/// (0.5, 0.5) at the centre. In the world it measures rect / pixelsPerUnit metres.
class Sprite {
  public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {});
    /// The whole texture with the pivot at the centre (pictures made from downloads).
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f);
    /// The picture `name` of the running engine's TextureCache, whole, pivot at the centre.
    static std::shared_ptr<Sprite> Load(const std::string& name, float pixelsPerUnit = 100.0f,
                                        SpriteBorder border = {});

    /// The picture `name` scaled so that it is `widthUnits` wide (art drawn at its own resolution).
    static std::shared_ptr<Sprite> LoadSized(const std::string& name, float widthUnits);

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    Vector2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    const SpriteBorder& border() const { return m_border; }
    /// Size in world units (metres).
    Vector2 worldSize() const {
        return {m_rect.width / m_pixelsPerUnit, m_rect.height / m_pixelsPerUnit};
    }

  private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
           SpriteBorder border);
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
    float m_pixelsPerUnit;
    SpriteBorder m_border;
};

}  // namespace platform
