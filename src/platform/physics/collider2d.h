#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/vector2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace platform {

class PhysicsMaterial2D;
class PhysicsWorld;
class Rigidbody2D;

/// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or
/// above it; without one it is static ground of its own, placed where its object is. It reports
/// its object's tag and layer. Shapes are given in the object's local space (offset, sizes)
/// and follow the object's scale.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    /// A trigger reports OnTrigger* notifications and never pushes anything.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool value);
    /// Centre of the shape in the object's local space, metres.
    Vector2 offset() const { return m_offset; }
    void SetOffset(Vector2 offset);
    /// Only spreads a body's mass (its mass itself is set on the Rigidbody2D).
    float density() const { return m_density; }
    void SetDensity(float density);

    /// The shared surface; null means the default (friction 0.4, bounciness 0).
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    float friction() const;
    float slidingFriction() const;
    float bounciness() const;

    /// The body this collider moves with; null for static ground of its own.
    Rigidbody2D* attachedRigidbody() const;
    int layer() const;
    /// True while the collider takes part in the simulation.
    bool isAttached() const { return m_fixture != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged() override;

    // Used by the physics classes.
    b2Fixture* native() const { return m_fixture; }
    /// Rebuilds the fixture on whichever body the collider now belongs to.
    void Reattach();
    /// Called by a Rigidbody2D that is going away: its contacts end and the fixture goes.
    void DetachFromBody();
    void ApplyMaterial();

  protected:
    Collider2D() = default;
    /// The shape in the frame of the body it is attached to; null when it cannot be built
    /// (the reason is logged).
    virtual std::unique_ptr<b2Shape> BuildShape() const = 0;
    /// A point of the object's local space in the frame of the attached body.
    Vector2 BodyPoint(Vector2 local) const;
    /// The object's world scale, for radii and sizes.
    Vector2 BodyScale() const { return m_frameScale; }
    /// Changed shape parameters: rebuild if attached.
    void ShapeChanged();

  private:
    void Attach();
    void Detach();
    Rigidbody2D* LiveRigidbody() const;
    bool FrameMatches() const;
    /// The object's pose in the frame of the body it attaches to (the world's for none).
    void PoseOnBody(Vector2& position, float& rotation) const;
    void TakeFrame();

    PhysicsWorld* m_world = nullptr;
    b2Fixture* m_fixture = nullptr;
    Rigidbody2D* m_rigidbody = nullptr;  // the body's component while attached to one
    std::shared_ptr<PhysicsMaterial2D> m_material;
    Vector2 m_offset;
    float m_density = 1.0f;
    bool m_isTrigger = false;
    bool m_live = false;  // between OnEnable and OnDisable
    // The collider's pose in its body's frame when the fixture was built.
    Vector2 m_framePosition;
    float m_frameRotation = 0.0f;
    Vector2 m_frameScale = Vector2::one();
};

}  // namespace platform
