/*
 * Builds a Box2D polygon for a rectangle, with its corners in the attached body's frame, and
 * rebuilds it when the size changes.
 */
#include "platform/physics/box_collider2d.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace platform {

void BoxCollider2D::SetSize(Vector2 size) {
    m_size = size;
    ShapeChanged();
}

std::unique_ptr<b2Shape> BoxCollider2D::BuildShape() const {
    Vector2 scaled = Scale(m_size, BodyScale());
    // Written as a negated test so that a NaN size is refused too.
    if (!(std::abs(scaled.x) > 2 * b2_linearSlop && std::abs(scaled.y) > 2 * b2_linearSlop)) {
        Log::Error("BoxCollider2D on '" + name() + "': size is too small");
        return nullptr;
    }
    // Stays unscaled because BodyPoint applies the scale to each corner.
    Vector2 h = m_size * 0.5f;
    Vector2 c = offset();
    b2Vec2 corners[4] = {
        ToB2(BodyPoint(c + Vector2(-h.x, -h.y))), ToB2(BodyPoint(c + Vector2(h.x, -h.y))),
        ToB2(BodyPoint(c + Vector2(h.x, h.y))), ToB2(BodyPoint(c + Vector2(-h.x, h.y)))};
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(corners, 4);
    return shape;
}

}  // namespace platform
