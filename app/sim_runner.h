#pragma once

#include <filesystem>
#include <string>

#include "command_line.h"

namespace platform {
class Engine;
}

/// `dorvela sim`: plays runs headless through the real game flow (the map chosen as the map
/// list does, the loading pauses, the on-screen pedals) and prints one JSON report per run.
class SimRunner {
  public:
    /// Returns the process exit code (2 for a bad request).
    static int Run(const CommandLine& options);

  private:
    static int Run(const CommandLine& options, const std::filesystem::path& dataDir);
};
