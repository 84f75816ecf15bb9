#include <emscripten.h>

#include "platform/store/durable_sync.h"

namespace platform {

// The page's storage script (tools/web/storage.js) coalesces the requests of one frame.
void DurableSync::Request() {
    EM_ASM({
        if (Module.dorvelaRequestSync) Module.dorvelaRequestSync();
    });
}

}  // namespace platform
