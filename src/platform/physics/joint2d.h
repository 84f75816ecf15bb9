#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"

class b2Body;
class b2Joint;
class b2World;

namespace platform {

class PhysicsWorld;

/// Base of the joints: ties the Rigidbody2D on this object to `connectedBody` (or to the
/// world when there is none). The Box2D joint exists while the component is enabled and both
/// bodies exist; it is rebuilt when a setting it cannot change in place changes.
class Joint2D : public Component {
  public:
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const { return m_connectedBody.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    /// Whether the two joined bodies collide with each other. Default false.
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool value);
    Rigidbody2D* attachedRigidbody() const;
    /// True while the Box2D joint exists.
    bool isBuilt() const { return m_joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the physics world.
    void TryBuild();
    /// Destroys the Box2D joint (it will be built again when it can).
    void Release();
    /// Box2D has destroyed the joint itself (with one of its bodies): only drop the pointer.
    void Forget() { m_joint = nullptr; }
    b2Joint* native() const { return m_joint; }
    bool Uses(const b2Body* body) const;

  protected:
    Joint2D() = default;
    /// Makes the Box2D joint between `own` (this object's body) and `other` (connected body
    /// or the world's ground body).
    virtual b2Joint* CreateNative(b2World& world, b2Body& own, b2Body& other) = 0;
    /// A setting changed that the joint can only take by being rebuilt.
    void Rebuild();

  private:
    PhysicsWorld* World();

    PhysicsWorld* m_world = nullptr;
    b2Joint* m_joint = nullptr;
    Ref<Rigidbody2D> m_connectedBody;
    bool m_enableCollision = false;
    bool m_hasConnection = false;  // a connected body was given (and may since have gone)
    bool m_live = false;
};

}  // namespace platform
