#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class Engine;

/// Drives the engine's frames: a plain loop on the desktop; in the browser, which must get its
/// thread back after every frame, the page's animation frames call the same Engine::RunFrame.
class MainLoop {
  public:
    /// Runs until quit, or `maxFrames` frames when it is not negative. In the browser this
    /// returns at once and the engine lives on for the page's lifetime.
    static void Run(std::unique_ptr<Engine> engine, int64_t maxFrames = -1);
    /// The engine Run is driving, or null outside it (for the browser tests' hook).
    static Engine* Running();
};

}  // namespace platform
