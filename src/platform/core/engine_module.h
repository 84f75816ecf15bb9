#pragma once

namespace platform {

/// A platform service that takes part in the frame (physics, input, drawing, UI). Made on first
/// use by Engine::Module<T>() and kept for the engine's life, after the scene is gone.
class EngineModule {
  public:
    virtual ~EngineModule() = default;
    /// Phase 1: input events and pointer dispatch.
    virtual void OnFrameStart() {}
    /// Phase 2, after each fixed step's FixedUpdate: the physics step and its notifications.
    virtual void OnFixedStep() {}
    /// Phase 7: drawing the world, then the UI.
    virtual void OnDraw() {}
    /// After a scene load has destroyed the old scene's objects.
    virtual void OnSceneUnloaded() {}
    /// The game went out of sight (true) or came back (false), before the scene hears of it.
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace platform
