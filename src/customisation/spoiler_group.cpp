/*
 * Applying a spoiler switches the spoilers' own objects on and off.
 */
#include "customisation/spoiler_group.h"

#include "platform/core/game_object.h"

namespace Tavrino::CarSystem2D {

void SpoilerGroup::ApplyUpgrade(const Element& item) {
    // Hide first, or the chosen one would be hidden too.
    Each([](const Element& spoiler) {
        if (spoiler) spoiler->gameObject().SetActive(false);
    });
    if (item) item->gameObject().SetActive(true);
}

}  // namespace Tavrino::CarSystem2D
