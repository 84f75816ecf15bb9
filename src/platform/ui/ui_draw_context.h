#pragma once

#include "platform/core/color.h"
#include "platform/video/affine2d.h"
#include "platform/video/rect.h"

namespace platform {

class Renderer;
class Texture;

/// What a graphic needs to draw itself: the renderer, its local-to-screen map, its rectangle
/// in local space, the opacity of its groups and the pixels per canvas unit.
struct UiDrawContext {
    Renderer& renderer;
    Affine2D localToScreen;
    Rect rect;
    float alpha = 1.0f;
    float pixelsPerUnit = 1.0f;

    /// A textured (or, without texture, filled) rectangle in local units; `uv` in 0..1 with a
    /// top-left origin; `top`/`bottom` colours give a vertical gradient.
    void Quad(const Texture* texture, const Rect& local, const Rect& uv, Color top,
              Color bottom) const;
    void Quad(const Texture* texture, const Rect& local, const Rect& uv, Color color) const {
        Quad(texture, local, uv, color, color);
    }
};

}  // namespace platform
