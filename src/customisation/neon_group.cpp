/*
 * Applying a neon tints the glow and shows it; one without a colour only hides it, leaving the old
 * tint.
 */
#include "customisation/neon_group.h"

#include "platform/core/game_object.h"
#include "platform/video/sprite_renderer.h"

namespace Tavrino::CarSystem2D {

void NeonGroup::ApplyUpgrade(const Element& item) {
    if (!glowRenderer || !item) return;
    if (item->color) glowRenderer->color = *item->color;
    glowRenderer->gameObject().SetActive(item->color.has_value());
}

}  // namespace Tavrino::CarSystem2D
