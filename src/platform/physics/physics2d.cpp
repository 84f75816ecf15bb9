/*
 * Forwards each static call to PhysicsWorld::Current(), asked anew every time, so no world is
 * cached here and no state is kept.
 */
#include "platform/physics/physics2d.h"

namespace platform {

Vector2 Physics2D::gravity() {
    return PhysicsWorld::Current().gravity();
}

void Physics2D::SetGravity(Vector2 gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t layerMask) {
    return PhysicsWorld::Current().Raycast(origin, direction, distance, layerMask);
}

}  // namespace platform
