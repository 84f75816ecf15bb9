#pragma once

#include <vector>

#include "platform/physics/collider2d.h"

namespace platform {

/// A convex polygon of 3 to 8 points in the object's local space (plus `offset`), in any
/// winding. A set of points that is not convex gets its convex hull.
class PolygonCollider2D : public Collider2D {
  public:
    static constexpr int kMaxPoints = 8;

    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);

  protected:
    std::unique_ptr<b2Shape> BuildShape() const override;

  private:
    std::vector<Vector2> m_points;
};

}  // namespace platform
