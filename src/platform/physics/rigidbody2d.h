#pragma once

#include "platform/core/component.h"
#include "platform/core/vector2.h"

class b2Body;

namespace platform {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// How AddForce and AddTorque act: `Force` is continuous over the coming step (N, N·m);
/// `Impulse` changes the velocity at once (N·s, N·m·s).
enum class ForceMode2D { Force, Impulse };

/// A body of the 2D physics world on this object. Its colliders are those on this object and
/// below that have no nearer Rigidbody2D. Values set before the body exists are kept and applied
/// when it is made (on first enable).
///
/// Units: metres, kilograms, seconds; rotation in degrees and angular velocity in degrees per
/// second, counter-clockwise positive; torques in Box2D's N·m.
///
/// Moving this object or an ancestor from game code teleports the body (velocity kept; call
/// SetVelocity to stop it). After each step the body's pose is written back to the Transform.
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }

    /// Kilograms (dynamic bodies); colliders' densities only spread it. Default 1.
    float mass() const { return m_mass; }
    void SetMass(float kilograms);
    /// Rotational inertia about the centre of mass, kg·m².
    float inertia() const;
    Vector2 worldCenterOfMass() const;

    /// Metres per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Linear damping, 1/s.
    float drag() const { return m_drag; }
    void SetDrag(float drag);
    /// Angular damping, 1/s.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    /// The body's world pose as the solver has it.
    Vector2 position() const;
    float rotation() const;

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint,
                            ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    /// Velocity of a world point fixed to the body.
    Vector2 GetPointVelocity(Vector2 worldPoint) const;

    bool IsAwake() const;
    void WakeUp();
    /// True while the body takes part in the simulation (made and enabled).
    bool simulated() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged() override;

    // Used by the physics classes.
    b2Body* native() const { return m_body; }
    /// Recomputes mass and inertia after fixtures came or went.
    void UpdateMass();

  private:
    void CreateBody();
    void DestroyBody();
    void AdoptColliders();
    template <class F>
    void ForEachCollider(F&& visit) const;

    PhysicsWorld* m_world = nullptr;
    b2Body* m_body = nullptr;
    RigidbodyType2D m_type = RigidbodyType2D::Dynamic;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_gravityScale = 1.0f;
    bool m_freezeRotation = false;
    Vector2 m_velocity;           // kept until the body exists
    float m_angularVelocity = 0;  // degrees per second, likewise
};

}  // namespace platform
