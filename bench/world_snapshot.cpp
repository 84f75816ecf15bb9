/*
 * Copies the pose and velocities of each dynamic body at construction and writes them back through
 * raw b2Body pointers, so no recorded body may be destroyed before Restore.
 */
#include "world_snapshot.h"

WorldSnapshot::WorldSnapshot(b2World& world) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody)
            m_bodies.push_back({b, b->GetPosition(), b->GetAngle(), b->GetLinearVelocity(),
                                b->GetAngularVelocity()});
}

void WorldSnapshot::Restore() const {
    for (const BodyState& s : m_bodies) {
        s.body->SetTransform(s.position, s.angle);
        s.body->SetLinearVelocity(s.velocity);
        s.body->SetAngularVelocity(s.spin);
        // Box2D wakes a body by itself only for a nonzero velocity, so one restored at rest needs
        // this.
        s.body->SetAwake(true);
    }
}
