/*
 * Drops an error line whose exact text the current engine has already logged; without an engine,
 * every line is logged.
 */
#include "platform/core/log_once.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

void LogOnce::Error(std::string_view line) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine) {
        auto& said = engine->Module<LogOnce>().m_said;
        if (said.find(line) != said.end()) return;
        said.emplace(line);
    }
    Log::Error(line);
}

}  // namespace platform
