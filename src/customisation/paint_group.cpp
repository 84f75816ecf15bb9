/*
 * Applying a paint overwrites the colour of each renderer listed, passing over empty refs.
 */
#include "customisation/paint_group.h"

#include "platform/video/sprite_renderer.h"

namespace Tavrino::CarSystem2D {

void PaintGroup::ApplyUpgrade(const platform::Color& item) {
    for (const auto& renderer : colorableObjects)
        if (renderer) renderer->color = item;
}

}  // namespace Tavrino::CarSystem2D
