#include <emscripten.h>

#include "platform/store/durable_sync.h"

namespace platform {

// The page's storage script (tools/web/storage.js) coalesces the requests of one frame and
// numbers them; a request numbered 0 needs no sync (storage was refused).
uint64_t DurableSync::Request() {
    return static_cast<uint64_t>(EM_ASM_DOUBLE(
        { return Module.dorvelaRequestSync ? Module.dorvelaRequestSync() || 0 : 0; }));
}

bool DurableSync::Done(uint64_t ticket) {
    if (ticket == 0) return true;
    // The script's own layout (clang-format would split its operators).
    // clang-format off
    return EM_ASM_INT({
        return Module.dorvelaSyncedThrough === undefined || Module.dorvelaSyncedThrough >= $0;
    }, static_cast<double>(ticket)) != 0;
    // clang-format on
}

}  // namespace platform
