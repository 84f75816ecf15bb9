#pragma once

#include <functional>
#include <vector>

#include "platform/core/color.h"
#include "platform/video/device_textures.h"
#include "platform/video/rect.h"
#include "platform/video/vertex2d.h"

namespace platform {

class Texture;

/// One drawing operation as the renderer issued it to SDL, for tools and tests that inspect a
/// frame: a picture copied part by part is one record a part.
struct DrawRecord {
    enum class Kind { Copy, Fill, Triangles };
    Kind kind = Kind::Copy;
    /// Copy: the picture, its texels (of the copy drawn from, which may be one scaled to the
    /// target), where on screen (pixels), its turn in degrees about the centre and its
    /// mirroring. Triangles: the picture or null.
    const Texture* texture = nullptr;
    TexelRect source;
    Rect target;
    double angle = 0.0;
    bool flipX = false;
    bool flipY = false;
    /// Copy: the tint; Fill: the colour of `target`.
    Color color;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
};

using DrawRecorder = std::function<void(const DrawRecord&)>;

}  // namespace platform
