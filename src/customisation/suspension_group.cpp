/*
 * Applying refreshes each suspension present, whichever element was passed, so the argument is
 * ignored.
 */
#include "customisation/suspension_group.h"

namespace Tavrino::CarSystem2D {

void SuspensionGroup::ApplyUpgrade(const Element& /*item*/) {
    Each([](const Element& suspension) {
        if (suspension) suspension->UpdateSuspension();
    });
}

}  // namespace Tavrino::CarSystem2D
