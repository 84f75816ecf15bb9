#pragma once

namespace platform {

class Engine;

/// Where frames come from and go to: a window with real time, or headless with fixed time.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool IsHeadless() const = 0;
    /// Real seconds since the previous frame (headless: a fixed step).
    virtual double NextFrameSeconds() = 0;
    /// Handles pending window and input events; false once the player closed the game.
    virtual bool PumpEvents(Engine& engine) = 0;
    /// Shows the drawn frame.
    virtual void Present() {}
};

}  // namespace platform
