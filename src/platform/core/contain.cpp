/*
 * Builds and logs the single error line for an exception caught by Contain, naming the component
 * only when it is non-null and alive.
 */
#include "platform/core/contain.h"

#include <string>

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace platform {

void LogContained(const Component* component, std::string_view what, std::string_view message) {
    std::string line = "exception in ";
    line += what;
    if (component && component->IsAlive()) {
        line += " of " + component->TypeName() + " on '" + component->name() + "'";
    }
    line += ": ";
    line += message;
    Log::Error(line);
}

}  // namespace platform
