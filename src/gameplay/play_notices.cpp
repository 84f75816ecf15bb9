/*
 * Looks the module up on the current engine at each call.
 */
#include "gameplay/play_notices.h"

#include "platform/core/engine.h"

PlayNotices& PlayNotices::Current() {
    return platform::Engine::Current().Module<PlayNotices>();
}
