/*
 * Exchanges an Image's sprite for the pressed one while held and puts the remembered one back,
 * acting when the held state changes.
 */
#include "platform/ui/sprite_swap.h"

#include "platform/ui/image.h"

namespace platform {

void SpriteSwap::Show(Graphic* target, bool held) {
    auto* image = dynamic_cast<Image*>(target);
    if (!image || held == m_swapped) return;
    if (held) {
        // Returning before m_swapped is set keeps a later release from restoring an empty m_rest.
        if (!pressed) return;
        m_rest = image->sprite;
        image->sprite = pressed;
    } else {
        image->sprite = m_rest;
        m_rest.reset();
    }
    m_swapped = held;
}

}  // namespace platform
