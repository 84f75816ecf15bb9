#pragma once

#include <optional>
#include <string>

namespace platform {

/// Links the game was opened with, waiting for the game to be ready for them: a link on the
/// desktop's command line, or the page address a browser tab was opened at. They arrive before
/// there is an engine (the page may hand one over before main has run), so they wait here, in
/// the process, until the game takes them. Main thread only.
class IncomingLinks {
  public:
    /// Queues `link`; only the latest few are kept, so a flood of them cannot pile up.
    static void Push(std::string link);
    /// The oldest link waiting, removed from the queue; nothing when none waits.
    static std::optional<std::string> Take();
    static bool Waiting();
};

}  // namespace platform
