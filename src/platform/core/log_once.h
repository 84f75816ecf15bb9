#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/core/engine_module.h"

namespace platform {

class Engine;

/// Error lines that are worth saying once per run of the game, not every time the same stored
/// fault is met again (a bad stored value is read on every rebuild of the car).
class LogOnce : public EngineModule {
  public:
    explicit LogOnce(Engine&) {}

    /// Logs `line` as an error the first time it is given to the running engine.
    static void Error(std::string_view line);

  private:
    std::set<std::string, std::less<>> m_said;
};

}  // namespace platform
