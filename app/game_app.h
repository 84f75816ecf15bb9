#pragma once

#include "command_line.h"

/// Starts the engine on the chosen backend, opens the boot scene and runs the main loop.
class GameApp {
  public:
    /// Returns the process exit code.
    static int Run(const CommandLine& options);

  private:
    static int RunShot(const CommandLine& options);
};
