// Linked into the page builds: what the page tells the game about the phone it runs on.
#include <emscripten.h>

#include "platform/core/engine.h"
#include "platform/core/main_loop.h"
#include "platform/device/incoming_links.h"
#include "platform/ui/ui_system.h"

// The parts of the canvas (drawn pixels from each edge) under a notch or a rounded corner, as
// the browser reports them through env(safe-area-inset-*); the page calls this on every resize.
extern "C" EMSCRIPTEN_KEEPALIVE void dorvela_set_safe_area(float left, float top, float right,
                                                           float bottom) {
    if (platform::Engine* engine = platform::MainLoop::Running())
        engine->Module<platform::UISystem>().SetSafeAreaInsets({left, top, right, bottom});
}

// A race link the page was opened with (its address); it waits until the menu is up. The page may
// call this before main has made the engine, so it only queues.
extern "C" EMSCRIPTEN_KEEPALIVE void dorvela_open_race_link(const char* link) {
    if (link) platform::IncomingLinks::Push(link);
}
