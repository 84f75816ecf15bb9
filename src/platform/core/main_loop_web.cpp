#include <emscripten.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/main_loop.h"

namespace platform {

namespace {

struct LoopState {
    std::unique_ptr<Engine> engine;
    int64_t framesLeft = -1;
};

void RunOneFrame(void* data) {
    auto& state = *static_cast<LoopState*>(data);
    const double started = emscripten_get_now();
    if (state.framesLeft != 0 && state.engine->RunFrame()) {
        if (state.framesLeft > 0) --state.framesLeft;
        // The frame's own cost, apart from the browser's compositing: what a page or a test
        // that listens can weigh against the frame budget.
        EM_ASM(
            {
                if (Module.onFrameWork) Module.onFrameWork($0);
            },
            emscripten_get_now() - started);
        return;
    }
    emscripten_cancel_main_loop();
    Log::Info("the game has ended");
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
}

LoopState& LoopStateOf() {
    static LoopState state;
    return state;
}

}  // namespace

void MainLoop::Run(std::unique_ptr<Engine> engine, int64_t maxFrames) {
    // The page owns the engine from here on: the browser calls back once per animation frame and
    // the stack below this call is gone by then.
    LoopState& state = LoopStateOf();
    state.engine = std::move(engine);
    state.framesLeft = maxFrames;
    emscripten_set_main_loop_arg(RunOneFrame, &state, 0, true);
}

Engine* MainLoop::Running() {
    return LoopStateOf().engine.get();
}

}  // namespace platform
