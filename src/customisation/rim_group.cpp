/*
 * Applying a rim puts its picture on each listed renderer, passing over empty refs.
 */
#include "customisation/rim_group.h"

#include "platform/video/sprite_renderer.h"

namespace Tavrino::CarSystem2D {

void RimGroup::ApplyUpgrade(const Element& item) {
    for (const auto& renderer : rimRenderers)
        if (renderer) renderer->sprite = item->sprite;
}

}  // namespace Tavrino::CarSystem2D
