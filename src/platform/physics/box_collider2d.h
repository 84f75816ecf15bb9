#pragma once

#include "platform/physics/collider2d.h"

namespace platform {

/// A rectangle around `offset`, axis-aligned in the object's local space.
class BoxCollider2D : public Collider2D {
  public:
    /// Full width and height in metres, before the object's scale.
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size);

  protected:
    std::unique_ptr<b2Shape> BuildShape() const override;

  private:
    Vector2 m_size = Vector2::one();
};

}  // namespace platform
