#pragma once

#include <box2d/box2d.h>

#include <vector>

/// The poses and velocities of a Box2D world's moving bodies, to start benchmark rounds from
/// the same stretch of road.
class WorldSnapshot {
  public:
    explicit WorldSnapshot(b2World& world);
    /// Puts every body back where it was, moving as it did, awake.
    void Restore() const;

  private:
    struct BodyState {
        b2Body* body;
        b2Vec2 position;
        float angle;
        b2Vec2 velocity;
        float spin;
    };
    std::vector<BodyState> m_bodies;
};
