#pragma once

#include <box2d/box2d.h>

#include <map>
#include <memory>

/// A bare Box2D world holding what another world simulates, laid out the way a hand-written
/// Box2D program would: every static fixture on one static body, each moving body and its
/// joints as they are. Velocities and poses are copied, so both worlds step the same scene.
class BareWorldCopy {
  public:
    explicit BareWorldCopy(b2World& from);
    BareWorldCopy(const BareWorldCopy&) = delete;
    BareWorldCopy& operator=(const BareWorldCopy&) = delete;

    b2World& world() { return *m_world; }
    /// The copy of a moving body of the original world; null for a static one.
    b2Body* CopyOf(const b2Body* original) const;
    /// Sets every copied body back to the original's pose and velocity now.
    void Resync();

  private:
    void CopyFixtures(const b2Body& from, b2Body& to, bool toWorldFrame);
    void CopyJoint(b2Joint& joint);

    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;
    std::map<const b2Body*, b2Body*> m_bodies;
};
