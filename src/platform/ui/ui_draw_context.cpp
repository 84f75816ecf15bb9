#include "platform/ui/ui_draw_context.h"

#include <cmath>

#include "platform/video/renderer.h"

namespace platform {

void UiDrawContext::Quad(const Texture* texture, const Rect& local, const Rect& uv, Color top,
                         Color bottom) const {
    top.a *= alpha;
    bottom.a *= alpha;
    if (top.a <= 0.0f && bottom.a <= 0.0f) return;
    Vector2 corners[4] = {localToScreen.Apply({local.x, local.yMax()}),
                          localToScreen.Apply({local.xMax(), local.yMax()}),
                          localToScreen.Apply({local.xMax(), local.y}),
                          localToScreen.Apply({local.x, local.y})};
    if (localToScreen.b == 0.0f && localToScreen.c == 0.0f) {
        // Unrotated quads land on whole pixels, so neighbours (the slices of a panel) share
        // their edges exactly instead of leaving hairline gaps or overlaps.
        for (Vector2& p : corners) p = {std::round(p.x), std::round(p.y)};
    }
    const Color colors[4] = {top, top, bottom, bottom};
    renderer.DrawQuad(texture, corners, uv, colors);
}

}  // namespace platform
