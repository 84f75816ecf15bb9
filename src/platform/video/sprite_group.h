#pragma once

#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/video/affine2d.h"
#include "platform/video/drawable.h"
#include "platform/video/rect.h"

namespace platform {

class Sprite;
class SpriteRenderer;
class Texture;

/// Pictures that move as one (a car's body with its paint, glass, lights and bumpers), drawn
/// as one: the SpriteRenderers under its object, in their drawing order, are laid into a single
/// picture at the screen's scale, which is turned and copied once a frame. The picture is made
/// again only when a part changes: its sprite, colour, mirroring, pose within the group or
/// whether it shows; or when the screen's scale does. The parts then draw nothing themselves.
/// The group draws at its parts' lowest sorting order: nothing else should sort between them.
class SpriteGroup : public Drawable {
  public:
    void OnEnable() override;
    void OnDisable() override;
    void Draw(Renderer& renderer, const Camera& camera) override;
    void PreparePictures(Renderer& renderer) override;
    /// Takes in the parts under the object again (after parts were added or removed).
    void Gather();
    /// Pictures laid so far (each a change of look).
    int composedCount() const { return m_composed; }

  private:
    /// What a part looks like and where it sits in the group: when none of it changes, the
    /// group's picture stays.
    struct Look {
        const Sprite* sprite = nullptr;
        Color color;
        bool flipX = false, flipY = false;
        bool shown = false;
        Affine2D toGroup;
        bool operator==(const Look&) const = default;
    };
    Look LookOf(const SpriteRenderer& part) const;
    /// Lays the shown parts into the picture at `pixelsPerUnit` (group units).
    void Compose(float pixelsPerUnit);

    std::vector<Ref<SpriteRenderer>> m_parts;
    std::vector<Look> m_looks;  // as last laid
    std::vector<Look> m_seen;   // this frame's, kept to spare an allocation a frame
    float m_composedScale = 0.0f;
    std::shared_ptr<Texture> m_picture;
    Rect m_box;  // the picture's rectangle in group units
    int m_composed = 0;
};

}  // namespace platform
