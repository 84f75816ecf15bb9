#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/vector2.h"

namespace platform {
class EdgeCollider2D;
class GameObject;
}  // namespace platform

namespace Tavrino::CarSystem2D {

/// The ground of a course: one edge chain tagged "Terrain".
struct TerrainDef {
    std::string name = "Terrain";
    float friction = 1.0f;
    /// Friction under a wheel that spins or slides over it (less than `friction` on snow).
    float slidingFriction = 1.0f;
    int layer = 0;
};

/// Builds terrain from a ground line. Points are given from left to right, as a course is
/// drawn; the recipe lists them to the chain from right to left so that the chain's solid side
/// faces up (Box2D chains are one-sided).
class TerrainRecipe {
  public:
    static platform::EdgeCollider2D& FromPoints(platform::GameObject& root,
                                                std::vector<platform::Vector2> points,
                                                const TerrainDef& def = {});
    /// Samples y = height(x) from `fromX` to `toX` every `step` metres (the last point at `toX`).
    static platform::EdgeCollider2D& FromHeights(platform::GameObject& root,
                                                 const std::function<float(float)>& height,
                                                 float fromX, float toX, float step,
                                                 const TerrainDef& def = {});
    /// The points FromHeights uses, left to right.
    static std::vector<platform::Vector2> Sample(const std::function<float(float)>& height,
                                                 float fromX, float toX, float step);
};

}  // namespace Tavrino::CarSystem2D
