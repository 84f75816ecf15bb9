/*
 * Builds a Box2D circle in the attached body's frame and rebuilds it when the radius changes.
 */
#include "platform/physics/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace platform {

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

std::unique_ptr<b2Shape> CircleCollider2D::BuildShape() const {
    Vector2 scale = BodyScale();
    // A radius of 0.5 under a scale of (2, -3) gives 1.5; abs keeps a mirrored object's radius
    // positive.
    float radius = m_radius * std::max(std::abs(scale.x), std::abs(scale.y));
    if (!(radius > b2_linearSlop)) {
        Log::Error("CircleCollider2D on '" + name() + "': radius " + std::to_string(radius) +
                   " is too small");
        return nullptr;
    }
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = ToB2(BodyPoint(offset()));
    shape->m_radius = radius;
    return shape;
}

}  // namespace platform
