#pragma once

#include "command_line.h"

/// `dorvela --startup-probe`: starts the game as usual but draws into an off-screen picture
/// at 1280x720, and exits after the first drawn frame that shows the menu (or the consent
/// screen standing in for it on a fresh install), printing "first_menu_frame_ms N": the
/// milliseconds since the process started.
class StartupProbe {
  public:
    static int Run(const CommandLine& options);
    /// Milliseconds since this process started, as the kernel counts it.
    static double MillisecondsSinceProcessStart();
};
