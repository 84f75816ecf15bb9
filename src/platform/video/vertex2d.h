#pragma once

#include "platform/core/color.h"
#include "platform/core/vector2.h"

namespace platform {

/// A corner of drawn geometry: screen position in pixels (y down), colour multiplied with the
/// texture, texture coordinates in 0..1.
struct Vertex2D {
    Vector2 position;
    Color color;
    Vector2 uv;
};

}  // namespace platform
