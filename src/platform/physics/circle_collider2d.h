#pragma once

#include "platform/physics/collider2d.h"

namespace platform {

/// A disc: a wheel, a coin.
class CircleCollider2D : public Collider2D {
  public:
    /// Metres, before the object's scale (the larger axis of the scale applies).
    float radius() const { return m_radius; }
    void SetRadius(float radius);

  protected:
    std::unique_ptr<b2Shape> BuildShape() const override;

  private:
    float m_radius = 0.5f;
};

}  // namespace platform
