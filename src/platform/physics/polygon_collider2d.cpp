/*
 * Turns a list of local points into a Box2D polygon. SetPoints only stores the list and signals
 * the change; BuildShape does the checking and returns null for a list it cannot use.
 */
#include "platform/physics/polygon_collider2d.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace platform {

namespace {

// Box2D only makes a hull of points that span an area; a line or a dot it cannot take.
bool SpansArea(const b2Vec2* p, int count) {
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            for (int k = j + 1; k < count; ++k)
                if (std::abs(b2Cross(p[j] - p[i], p[k] - p[i])) > 1e-4f) return true;
    return false;
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

std::unique_ptr<b2Shape> PolygonCollider2D::BuildShape() const {
    const int count = static_cast<int>(m_points.size());
    if (count == 0) return nullptr;  // not given yet
    if (count < 3 || count > kMaxPoints) {
        Log::Error("PolygonCollider2D on '" + name() + "': needs 3 to 8 points, has " +
                   std::to_string(count));
        return nullptr;
    }
    // The count check above keeps the loop inside this fixed array, whose size is Box2D's own
    // limit of 8.
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i)
        vertices[i] = ToB2(BodyPoint(offset() + m_points[static_cast<size_t>(i)]));
    if (!SpansArea(vertices, count)) {
        Log::Error("PolygonCollider2D on '" + name() + "': the points enclose no area");
        return nullptr;
    }
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(vertices, count);
    return shape;
}

}  // namespace platform
