#include "services/collision_event_trigger.h"

namespace Tavrino {

void CollisionEventTrigger::Relay(Space space, const Handlers& handlers) const {
    if (space != worldSpace) return;
    // A handler may change the list (content wiring more handlers): run the list as it was.
    Handlers snapshot = handlers;
    for (const auto& handler : snapshot)
        if (handler) handler();
}

}  // namespace Tavrino
