/*
 * Gives the desktop build an empty Request, so callers need no platform check.
 */
#include "platform/store/durable_sync.h"

namespace platform {

void DurableSync::Request() {}

}  // namespace platform
