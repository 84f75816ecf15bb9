#pragma once

#include <cstdint>

namespace platform {

/// The engine's clock for one frame. Game time is scaled by `timeScale` (0 freezes it);
/// unscaled time is real frame time (headless: a fixed 1/60 s a frame).
struct TimeState {
    double time = 0.0;               // game time, seconds (fixed-step time inside FixedUpdate)
    double unscaledTime = 0.0;       // real time since start, seconds
    double frameTime = 0.0;          // game time at the start of this frame's Update
    float deltaTime = 0.0f;          // scaled frame time, 0 when frozen
    float unscaledDeltaTime = 0.0f;  // real frame time
    float fixedDeltaTime = 0.02f;    // game time per physics step
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Static view of the running engine's clock, as game code reads it.
class Time {
  public:
    static float timeScale();
    /// Game speed: 1 normal, 0 frozen (physics, delayed calls and game-time routines stop).
    static void SetTimeScale(float scale);
    /// Scaled seconds of this frame (the fixed step inside FixedUpdate); 0 when frozen.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static int64_t frameCount();
};

}  // namespace platform
