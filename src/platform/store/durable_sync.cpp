/*
 * Nothing is pending here: each request gets ticket 0, and any ticket counts as done.
 */
#include "platform/store/durable_sync.h"

namespace platform {

uint64_t DurableSync::Request() {
    return 0;
}

bool DurableSync::Done(uint64_t) {
    return true;
}

}  // namespace platform
