/*
 * Turns a ground line, given as points or as a height function, into one edge collider on a game
 * object. FromHeights gets its points from Sample and passes them to FromPoints, which adds the
 * collider and its surface material. No state is kept between calls.
 */
#include "vehicle/terrain_recipe.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_material2d.h"

namespace Tavrino::CarSystem2D {

platform::EdgeCollider2D& TerrainRecipe::FromPoints(platform::GameObject& root,
                                                    std::vector<platform::Vector2> points,
                                                    const TerrainDef& def) {
    root.SetTag("Terrain");
    root.SetLayer(def.layer);
    std::reverse(points.begin(), points.end());  // right to left: solid side up
    platform::EdgeCollider2D* edge = nullptr;
    // Built in one go, so the chain is made once, complete.
    root.scene().Build([&] {
        edge = &root.AddComponent<platform::EdgeCollider2D>();
        auto surface = platform::PhysicsMaterial2D::Make(def.name, def.friction, 0.0f);
        surface->SetSlidingFriction(def.slidingFriction);
        edge->SetSharedMaterial(std::move(surface));
        edge->SetPoints(std::move(points));
    });
    return *edge;
}

std::vector<platform::Vector2> TerrainRecipe::Sample(const std::function<float(float)>& height,
                                                     float fromX, float toX, float step) {
    std::vector<platform::Vector2> points;
    // Written as a negated test so that a NaN step gives no points, as zero and negative steps do.
    if (!(step > 0.0f) || toX < fromX) return points;
    // From 0 to 1 by 0.3 this truncates to 3: the loop gives 0, 0.3, 0.6 and 0.9, and the end
    // point 1 is added after it.
    int count = static_cast<int>((toX - fromX) / step);
    points.reserve(static_cast<size_t>(count) + 2);
    for (int i = 0; i <= count; ++i) {
        float x = fromX + static_cast<float>(i) * step;
        points.push_back({x, height(x)});
    }
    // The tolerance avoids a near-duplicate end point when rounding leaves the last sample just
    // short of toX.
    if (points.back().x < toX - 1e-4f) points.push_back({toX, height(toX)});
    return points;
}

platform::EdgeCollider2D& TerrainRecipe::FromHeights(platform::GameObject& root,
                                                     const std::function<float(float)>& height,
                                                     float fromX, float toX, float step,
                                                     const TerrainDef& def) {
    return FromPoints(root, Sample(height, fromX, toX, step), def);
}

}  // namespace Tavrino::CarSystem2D
