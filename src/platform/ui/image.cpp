/*
 * Turns a UI image into textured quads for its laid-out rectangle and gets its textures ready
 * beforehand. Draw settles the top and bottom colours, then takes one of three paths: a plain quad
 * when there is no texture, one quad for a simple picture, or up to nine for a sliced one. The
 * drawing paths rely on Draw having checked sprite and texture, since they dereference both
 * unchecked.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/ui/picture_holder.h"
#include "platform/video/renderer.h"

namespace platform {

namespace {

// Nothing clamps `t`, so callers keep it within 0 (gives `a`) to 1 (gives `b`).
Color Mix(Color a, Color b, float t) {
    return {Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
            Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t)};
}

}  // namespace

void Image::PreparePictures(Renderer& renderer) {
    // Runs on every layout, so an unchanged sprite pointer ends it here. A null sprite matches the
    // initial null, so held pictures wait for a first sprite too.
    if (sprite.get() == m_prepared) return;
    m_prepared = sprite.get();
    if (sprite && sprite->texture()) renderer.Prepare(*sprite->texture());
    for (const auto& component : gameObject().components())
        if (const auto* holder = dynamic_cast<const PictureHolder*>(component.get()))
            if (const Sprite* held = holder->heldPicture(); held && held->texture())
                renderer.Prepare(*held->texture());
}

void Image::Draw(const UiDrawContext& context) {
    const Color tint = EffectiveColor();
    const Color top = tint;
    // The state tint multiplies the gradient's end as well, so a pressed or disabled control
    // changes over its whole height.
    const Color bottom = useGradient ? gradientBottom * stateTint() : tint;
    if (!sprite || !sprite->texture()) {
        context.Quad(nullptr, context.rect, Rect{0, 0, 1, 1}, top, bottom);
        return;
    }
    const Texture& texture = *sprite->texture();
    const Rect& r = sprite->rect();
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const Rect uv{r.x / tw, r.y / th, r.width / tw, r.height / th};
    // A sprite without borders has nothing to slice and takes the simple path, the only one that
    // honours `preserveAspect`.
    if (type == Type::Sliced && !sprite->border().IsZero())
        DrawSliced(context, top, bottom);
    else
        DrawSimple(context, uv, top, bottom);
}

void Image::DrawSimple(const UiDrawContext& context, const Rect& uv, Color top,
                       Color bottom) const {
    Rect box = context.rect;
    if (preserveAspect && sprite->rect().height > 0 && box.height > 0) {
        const float aspect = sprite->rect().width / sprite->rect().height;
        // A 200x100 sprite (aspect 2) in a 300x100 box (3) is drawn 200 wide, moved in by 50.
        if (box.width / box.height > aspect) {
            const float w = box.height * aspect;
            box = Rect{box.x + (box.width - w) * 0.5f, box.y, w, box.height};
        } else {
            const float h = box.width / aspect;
            box = Rect{box.x, box.y + (box.height - h) * 0.5f, box.width, h};
        }
    }
    context.Quad(sprite->texture().get(), box, uv, top, bottom);
}

void Image::DrawSliced(const UiDrawContext& context, Color top, Color bottom) const {
    const Texture& texture = *sprite->texture();
    const Rect& r = sprite->rect();
    const SpriteBorder& b = sprite->border();
    const Rect& box = context.rect;
    // Borders in canvas units, shrunk together when the box is smaller than both of them.
    float scale = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    const float needW = (b.left + b.right) * scale, needH = (b.top + b.bottom) * scale;
    // Borders of 30 and 30 in a box 40 wide scale by 2/3 to 20 each, leaving no middle column.
    if (needW > box.width && needW > 0) scale *= box.width / needW;
    if (needH > box.height && needH > 0) scale *= std::min(1.0f, box.height / needH);
    const float xs[4] = {box.x, box.x + b.left * scale, box.xMax() - b.right * scale, box.xMax()};
    const float ys[4] = {box.yMax(), box.yMax() - b.top * scale, box.y + b.bottom * scale,
                         box.y};  // top down
    const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
    const float us[4] = {r.x / tw, (r.x + b.left) / tw, (r.xMax() - b.right) / tw, r.xMax() / tw};
    // Runs from `r.y` down the picture, matching `ys`, which starts at the box's top edge.
    const float vs[4] = {r.y / th, (r.y + b.top) / th, (r.yMax() - b.bottom) / th, r.yMax() / th};
    for (int row = 0; row < 3; ++row) {
        // Skips rows emptied by a zero border or a squeezed middle.
        if (ys[row] - ys[row + 1] <= 0) continue;
        // The gradient runs over the whole box, so each slice takes its share of it.
        const float t0 = box.height > 0 ? (box.yMax() - ys[row]) / box.height : 0.0f;
        // In a box 100 high with a 20 top border, the first row spans 0 to 0.2, and the next
        // starts at 0.2, so no seam shows.
        const float t1 = box.height > 0 ? (box.yMax() - ys[row + 1]) / box.height : 1.0f;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0) continue;
            const Rect local{xs[col], ys[row + 1], xs[col + 1] - xs[col], ys[row] - ys[row + 1]};
            const Rect uv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            context.Quad(&texture, local, uv, Mix(top, bottom, t0), Mix(top, bottom, t1));
        }
    }
}

}  // namespace platform
