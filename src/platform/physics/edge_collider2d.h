#pragma once

#include <vector>

#include "platform/physics/collider2d.h"

namespace platform {

/// An open chain of edges through `points` (object-local, plus `offset`), used for terrain.
///
/// Trap: the chain is one-sided. It only stops things on the right of the walking direction
/// from one point to the next, so a ground line must be listed from right to left (+x to -x)
/// to be solid from above. Ghost vertices beyond both ends continue the first and last edges,
/// so nothing catches on the ends. Points closer together than 6 mm are dropped.
class EdgeCollider2D : public Collider2D {
  public:
    const std::vector<Vector2>& points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);
    int edgeCount() const;

  protected:
    std::unique_ptr<b2Shape> BuildShape() const override;

  private:
    std::vector<Vector2> m_points;
};

}  // namespace platform
