#include "platform/ui/ui_draw_context.h"

#include "platform/video/renderer.h"

namespace platform {

void UiDrawContext::Quad(const Texture* texture, const Rect& local, const Rect& uv, Color top, Color bottom) const {
    top.a *= alpha;
    bottom.a *= alpha;
    if (top.a <= 0.0f && bottom.a <= 0.0f) return;
    const Vector2 corners[4] = {localToScreen.Apply({local.x, local.yMax()}),
                                localToScreen.Apply({local.xMax(), local.yMax()}),
                                localToScreen.Apply({local.xMax(), local.y}), localToScreen.Apply({local.x, local.y})};
    const Color colors[4] = {top, top, bottom, bottom};
    renderer.DrawQuad(texture, corners, uv, colors);
}

}  // namespace platform
