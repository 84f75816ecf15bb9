/*
 * Blocks until the engine's own Run returns; s_running is cleared before the parameter, which owns
 * the engine, destroys it.
 */
#include "platform/core/main_loop.h"

#include "platform/core/engine.h"

namespace platform {

namespace {
Engine* s_running = nullptr;
}  // namespace

void MainLoop::Run(std::unique_ptr<Engine> engine, int64_t maxFrames) {
    s_running = engine.get();
    engine->Run(maxFrames);
    s_running = nullptr;
}

Engine* MainLoop::Running() {
    return s_running;
}

}  // namespace platform
