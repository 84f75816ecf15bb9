#pragma once

#include "platform/core/vector2.h"

namespace platform {

/// One pointer (mouse or finger) as UI handlers see it; positions in canvas units.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    /// Movement since the previous event of this pointer.
    Vector2 delta;
    /// Wheel movement (scroll events): positive y scrolls up.
    Vector2 scrollDelta;
};

}  // namespace platform
