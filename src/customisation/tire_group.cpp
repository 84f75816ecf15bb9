/*
 * Applying a tyre changes the tyre pictures, then resizes the rims to fit.
 */
#include "customisation/tire_group.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/video/sprite_renderer.h"

namespace Tavrino::CarSystem2D {

void TireGroup::ApplyUpgrade(const Element& item) {
    for (const auto& renderer : tireRenderers)
        if (renderer) renderer->sprite = item->sprite;
    // Sets the scale outright, so applying rimSize 0.8 twice still gives 0.8.
    for (const auto& rim : rims)
        if (rim) rim->transform().SetLocalScale({item->rimSize, item->rimSize});
}

}  // namespace Tavrino::CarSystem2D
