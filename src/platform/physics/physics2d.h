#pragma once

#include <cstdint>

#include "platform/core/vector2.h"
#include "platform/physics/physics_world.h"

namespace platform {

/// Static view of the running engine's physics world, as game code calls it.
class Physics2D {
  public:
    static Vector2 gravity();
    static void SetGravity(Vector2 gravity);
    /// See PhysicsWorld::Raycast.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t layerMask = PhysicsWorld::kAllLayers);
    /// The mask of one layer (0..31).
    static constexpr uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }
};

}  // namespace platform
