/*
 * Lays the sprites under an object into one texture and draws that texture as a single quad.
 * Gather takes the parts in and marks them so that they stop drawing themselves; OnDisable clears
 * the marks. Draw takes a Look of each part and compares the list with the one last laid; a
 * difference, or another pixel scale, runs Compose, which blends the parts' pixels on the CPU.
 * Colours are premultiplied while sampled and tinted, and have straight alpha in the stored
 * picture. m_looks, m_composedScale, m_picture and m_box change together, since they describe the
 * last picture laid.
 */
#include "platform/video/sprite_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"
#include "platform/video/sprite_renderer.h"

namespace platform {

namespace {

// The sprite's corners in its object's units: top-left, top-right, bottom-right, bottom-left.
void Corners(const Sprite& sprite, Vector2 (&out)[4]) {
    // The pivot sits at the object's origin, so the bottom-left corner is minus pivot times size:
    // a 2 by 1 sprite with its pivot at (0.5, 0) spans x from -1 to 1 and y from 0 to 1.
    const Vector2 size = sprite.worldSize();
    const Vector2 low{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
    out[0] = {low.x, low.y + size.y};
    out[1] = {low.x + size.x, low.y + size.y};
    out[2] = {low.x + size.x, low.y};
    out[3] = low;
}

// Premultiplied RGBA of texel (x, y), clamped into `r`.
void Texel(const PixelBuffer& px, const PixelRect& r, int x, int y, float (&out)[4]) {
    // Clamping to the sprite's own rectangle, not to the whole texture, keeps neighbours in a
    // shared texture from bleeding into its edges.
    x = std::clamp(x, r.x, r.x + r.width - 1);
    y = std::clamp(y, r.y, r.y + r.height - 1);
    const uint8_t* p = px.At(x, y);
    // Colour stays on the 0 to 255 scale while alpha goes to 0 to 1: red 200 with alpha 51 gives
    // 40 and 0.2.
    const float a = p[3] / 255.0f;
    out[0] = p[0] * a, out[1] = p[1] * a, out[2] = p[2] * a, out[3] = a;
}

// The picture at texel coordinates (u, v) of `r`, premultiplied: bilinear when smooth.
void Sample(const Texture& texture, const PixelRect& r, float u, float v, float (&out)[4]) {
    const PixelBuffer& px = texture.pixels();
    if (!texture.smooth) {
        Texel(px, r, static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)), out);
        return;
    }
    // Texel centres lie at half coordinates, so u = 10.75 becomes 10.25: texel 10 weighs 0.75 and
    // texel 11 weighs 0.25.
    const float fu = u - 0.5f, fv = v - 0.5f;
    const int x = static_cast<int>(std::floor(fu)), y = static_cast<int>(std::floor(fv));
    const float tx = fu - static_cast<float>(x), ty = fv - static_cast<float>(y);
    float c[4][4];
    Texel(px, r, x, y, c[0]);
    Texel(px, r, x + 1, y, c[1]);
    Texel(px, r, x, y + 1, c[2]);
    Texel(px, r, x + 1, y + 1, c[3]);
    for (int i = 0; i < 4; ++i)
        out[i] = (c[0][i] * (1 - tx) + c[1][i] * tx) * (1 - ty) +
                 (c[2][i] * (1 - tx) + c[3][i] * tx) * ty;
}

// A premultiplied colour laid over a straight-alpha pixel.
void LayOver(uint8_t* dst, const float (&src)[4]) {
    if (src[3] <= 0.0f) return;
    // keep is the share of the old pixel that shows through, and dividing by the joint alpha oa
    // makes the colour straight again. Half-opaque red (127.5, 0, 0, 0.5) over opaque blue gives
    // (128, 0, 128, 255). The return above keeps oa from being zero.
    const float da = dst[3] / 255.0f, keep = da * (1.0f - src[3]), oa = src[3] + keep;
    for (int i = 0; i < 3; ++i)
        dst[i] =
            static_cast<uint8_t>(std::clamp((src[i] + dst[i] * keep) / oa, 0.0f, 255.0f) + 0.5f);
    dst[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void SpriteGroup::OnEnable() {
    Drawable::OnEnable();
    Gather();
}

void SpriteGroup::OnDisable() {
    // Without the group, the parts draw themselves again.
    for (auto& part : m_parts)
        if (part) part->m_inGroup = false;
    m_parts.clear();
    m_looks.clear();
    Drawable::OnDisable();
}

void SpriteGroup::Gather() {
    // Old marks go first, so a part that has left the object since the last call draws itself
    // again.
    for (auto& part : m_parts)
        if (part) part->m_inGroup = false;
    m_parts.clear();
    // With no looks kept, the next Draw finds a difference as soon as there is a part, and lays
    // the picture again.
    m_looks.clear();
    auto parts = gameObject().GetComponentsInChildren<SpriteRenderer>(true);
    // In drawing order: by sorting order, the order they were made otherwise.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    for (SpriteRenderer* part : parts) {
        part->m_inGroup = true;
        m_parts.emplace_back(part);
    }
    if (!parts.empty()) sortingOrder = parts.front()->sortingOrder;
}

void SpriteGroup::PreparePictures(Renderer& renderer) {
    // The shown parts' pixels, decoded once and kept: each change of look lays them in again.
    // A part put on later (a bumper chosen in the garage) is decoded when it first shows.
    for (const auto& part : m_parts)
        if (part && part->isActiveAndEnabled() && part->sprite && part->sprite->texture()) {
            Texture& texture = *part->sprite->texture();
            // Marked before Prepare, so that no ReleasePixels from here on drops the pixels
            // Compose reads.
            texture.KeepPixels();
            renderer.Prepare(texture, false);  // never drawn alone: only decoded
        }
}

// Walks from the part up to the group, putting each parent's transform in front, so the part's own
// pose applies first and the group's pose stays out. A part at (1, 0) under a child scaled by 2
// lands at (2, 0). Whatever should bring about a new picture must be a field of Look, because Draw
// compares nothing else of a part.
SpriteGroup::Look SpriteGroup::LookOf(const SpriteRenderer& part) const {
    Look look;
    look.sprite = part.sprite.get();
    look.color = part.color;
    look.flipX = part.flipX;
    look.flipY = part.flipY;
    look.shown =
        part.isActiveAndEnabled() && part.sprite && part.sprite->texture() && part.color.a > 0.0f;
    // The part's pose within the group from the local poses alone: exact, and still while the
    // group moves.
    for (const Transform* t = &part.transform(); t && t != &transform(); t = t->parent())
        look.toGroup =
            Affine2D::TRS(t->localPosition(), t->localRotation(), t->localScale()) * look.toGroup;
    return look;
}

void SpriteGroup::Draw(Renderer& renderer, const Camera& camera) {
    const Vector2 screen = renderer.screenSize();
    const float scale = std::abs(transform().lossyScale().y);
    // Screen pixels per group unit: a camera at 50 pixels per unit and a group scaled by 2 need
    // 100. A zero scale counts as 1, since Compose divides by this value.
    const float pixelsPerUnit = camera.PixelsPerUnit(screen) * (scale > 0.0f ? scale : 1.0f);
    m_seen.clear();
    // A part that is gone gets an empty Look, so the list stays in step with m_parts and the loss
    // of a shown part counts as a change.
    for (const auto& part : m_parts) m_seen.push_back(part ? LookOf(*part) : Look{});
    if (m_seen != m_looks || pixelsPerUnit != m_composedScale) {
        Compose(pixelsPerUnit);
        std::swap(m_looks, m_seen);
        m_composedScale = pixelsPerUnit;
    }
    if (!m_picture) return;
    const Vector2 local[4] = {{m_box.x, m_box.yMax()},
                              {m_box.xMax(), m_box.yMax()},
                              {m_box.xMax(), m_box.y},
                              {m_box.x, m_box.y}};
    Vector2 corners[4];
    if (!camera.QuadOnScreen(transform(), local, screen, corners)) return;
    const Color white = Color::white();
    const Color colors[4] = {white, white, white, white};
    renderer.DrawQuad(m_picture.get(), corners, Rect{0, 0, 1, 1}, colors);
}

// Works in two passes: the first finds the box round the shown parts in group units, the second
// lays each part, in drawing order, over what is there already.
void SpriteGroup::Compose(float pixelsPerUnit) {
    ++m_composed;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    std::vector<const SpriteRenderer*> shown;
    for (const auto& part : m_parts) {
        const Look look = part ? LookOf(*part) : Look{};
        if (!look.shown) continue;
        shown.push_back(part.get());
        Vector2 corners[4];
        Corners(*part->sprite, corners);
        for (const Vector2& c : corners) {
            const Vector2 p = look.toGroup.Apply(c);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
    }
    if (shown.empty()) {
        // Draw then has nothing to copy. It stores the looks all the same, so parts that stay
        // hidden do not lead back here every frame.
        m_picture.reset();
        return;
    }
    // A pixel of margin round the parts keeps their edges smooth when the picture is turned.
    const float margin = 1.0f / pixelsPerUnit;
    x0 -= margin, y0 -= margin, x1 += margin, y1 += margin;
    const int width = std::max(1, static_cast<int>(std::ceil((x1 - x0) * pixelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::ceil((y1 - y0) * pixelsPerUnit)));
    // Rounding up to whole pixels grows the box to the right and downwards while its left and top
    // edges stay, so one picture pixel measures 1 / pixelsPerUnit. A width of 2.023 units at 100
    // pixels per unit gives 203 pixels and a box 2.03 wide.
    m_box =
        Rect{x0, y1 - static_cast<float>(height) / pixelsPerUnit,
             static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
    PixelBuffer out(width, height, 4);
    for (const SpriteRenderer* part : shown) {
        const Look look = LookOf(*part);
        const Sprite& sprite = *part->sprite;
        Texture& texture = *sprite.texture();
        texture.KeepPixels();  // a look change lays them in again
        const Rect& r = sprite.rect();
        const PixelRect texels{static_cast<int>(r.x), static_cast<int>(r.y),
                               std::max(1, static_cast<int>(r.width)),
                               std::max(1, static_cast<int>(r.height))};
        const Vector2 size = sprite.worldSize();
        const Vector2 low{-sprite.pivot().x * size.x, -sprite.pivot().y * size.y};
        // Going back from each picture pixel to the sprite leaves no holes in a part that is
        // turned or enlarged.
        const Affine2D fromGroup = look.toGroup.Inverse();
        // The part's pixels in the picture.
        Vector2 corners[4];
        Corners(sprite, corners);
        float px0 = 1e30f, px1 = -1e30f, py0 = 1e30f, py1 = -1e30f;
        for (const Vector2& c : corners) {
            const Vector2 p = look.toGroup.Apply(c);
            px0 = std::min(px0, (p.x - x0) * pixelsPerUnit);
            px1 = std::max(px1, (p.x - x0) * pixelsPerUnit);
            py0 = std::min(py0, (m_box.yMax() - p.y) * pixelsPerUnit);
            py1 = std::max(py1, (m_box.yMax() - p.y) * pixelsPerUnit);
        }
        const float tint[4] = {part->color.r, part->color.g, part->color.b, part->color.a};
        for (int y = std::max(0, static_cast<int>(py0));
             y < std::min(height, static_cast<int>(std::ceil(py1))); ++y)
            for (int x = std::max(0, static_cast<int>(px0));
                 x < std::min(width, static_cast<int>(std::ceil(px1))); ++x) {
                const Vector2 at = fromGroup.Apply(
                    {x0 + (static_cast<float>(x) + 0.5f) / pixelsPerUnit,
                     m_box.yMax() - (static_cast<float>(y) + 0.5f) / pixelsPerUnit});
                // s runs from the sprite's left edge and t from its top, as texture rows do. With
                // low.x = -1 and a width of 2, at.x = 0.5 gives s = 0.75; flipX makes it 0.25,
                // which in 40 texels starting at column 10 is u = 20.
                float s = (at.x - low.x) / size.x, t = 1.0f - (at.y - low.y) / size.y;
                // The loops cover the upright box round the part, so pixels beside a turned part
                // are skipped here. Mirroring comes after the test and can turn s = 0 into 1, one
                // past the last texel, which Texel clamps.
                if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
                if (part->flipX) s = 1.0f - s;
                if (part->flipY) t = 1.0f - t;
                float color[4];
                Sample(texture, texels,
                       static_cast<float>(texels.x) + s * static_cast<float>(texels.width),
                       static_cast<float>(texels.y) + t * static_cast<float>(texels.height), color);
                // Premultiplied: the tint's colour and its opacity both scale every channel.
                for (int i = 0; i < 3; ++i) color[i] *= tint[i] * tint[3];
                color[3] *= tint[3];
                LayOver(out.At(x, y), color);
            }
    }
    // An existing texture keeps its id and takes the new pixels and size.
    if (m_picture)
        m_picture->SetPixels(std::move(out));
    else
        m_picture = Texture::FromPixels(std::move(out));
}

}  // namespace platform
