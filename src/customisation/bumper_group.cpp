/*
 * Switches bumper objects on and off so that one shows.
 */
#include "customisation/bumper_group.h"

#include "platform/core/game_object.h"

namespace Tavrino::CarSystem2D {

void BumperGroup::ApplyUpgrade(const Element& item) {
    // Hiding comes first; afterwards it would hide the chosen bumper too.
    Each([](const Element& bumper) {
        if (bumper->gameObject) bumper->gameObject->SetActive(false);
    });
    if (item->gameObject) item->gameObject->SetActive(true);
}

}  // namespace Tavrino::CarSystem2D
