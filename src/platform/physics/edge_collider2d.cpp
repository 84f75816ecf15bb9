/*
 * Turns a list of points into a Box2D chain shape. SetPoints stores the list and calls
 * ShapeChanged; BuildShape converts the points to body space, drops near-duplicates and adds a
 * ghost vertex at both ends. It returns null for an empty list without a word, and for fewer than
 * two kept points with an error.
 */
#include "platform/physics/edge_collider2d.h"

#include "platform/core/log.h"
#include "platform/physics/physics_world_impl.h"

namespace platform {

namespace {
// Box2D refuses chain edges shorter than its linear slop (5 mm).
constexpr float kMinEdge = 0.006f;
}  // namespace

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

int EdgeCollider2D::edgeCount() const {
    auto* chain = native() ? static_cast<const b2ChainShape*>(native()->GetShape()) : nullptr;
    return chain ? chain->GetChildCount() : 0;
}

std::unique_ptr<b2Shape> EdgeCollider2D::BuildShape() const {
    if (m_points.empty()) return nullptr;  // not given yet
    std::vector<b2Vec2> vertices;
    vertices.reserve(m_points.size());
    for (Vector2 p : m_points) {
        b2Vec2 v = ToB2(BodyPoint(offset() + p));
        // Measured from the last kept point, not the last given one: x = 0, 4 and 8 mm keeps 0 and
        // 8.
        if (!vertices.empty() && b2Distance(vertices.back(), v) < kMinEdge) continue;
        vertices.push_back(v);
    }
    if (vertices.size() < 2) {
        Log::Error("EdgeCollider2D on '" + name() + "': needs at least two distinct points");
        return nullptr;
    }
    const b2Vec2& first = vertices.front();
    const b2Vec2& last = vertices.back();
    // Mirrors the neighbour through the end point: a chain from x = 0 to x = 1 gets its first
    // ghost at -1.
    b2Vec2 previousGhost = first + (first - vertices[1]);
    b2Vec2 nextGhost = last + (last - vertices[vertices.size() - 2]);
    auto shape = std::make_unique<b2ChainShape>();
    shape->CreateChain(vertices.data(), static_cast<int32>(vertices.size()), previousGhost,
                       nextGhost);
    return shape;
}

}  // namespace platform
