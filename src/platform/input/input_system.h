#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine_module.h"
#include "platform/input/virtual_axis.h"

union SDL_Event;
struct _SDL_GameController;

namespace platform {

class Engine;

/// The game's virtual axes and what feeds them. Game code reads intentions ("Horizontal":
/// gas -1, brake +1), never devices. Sources: on-screen pedal controls (PressAxis/ReleaseAxis),
/// the keyboard (Right or D = gas, Left or A = brake) and gamepad triggers (right = gas,
/// left = brake) through SDL's game controller API. Smoothed values move on by real frame time
/// at the start of each frame. Esc (and a phone's back key) is the back button: pause in a run,
/// resume from the pause screen.
class InputSystem : public EngineModule {
  public:
    static constexpr std::string_view kHorizontal = "Horizontal";

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    /// The running engine's input, made on first use.
    static InputSystem& Current();

    /// The axis of this name, made on first use.
    VirtualAxis& Axis(std::string_view name);
    /// Smoothed value, -1..1.
    static float GetAxis(std::string_view name);
    /// Raw value: -1, 0 or +1.
    static float GetAxisRaw(std::string_view name);
    /// An on-screen control identified by `source` (its instance id) holds `axis` towards
    /// `direction` until it calls ReleaseAxis; a later press of another source takes over
    /// while it lasts.
    static void PressAxis(std::string_view axis, uint64_t source, float direction);
    static void ReleaseAxis(std::string_view axis, uint64_t source);
    /// True during the one frame after the back button went down (game time plays no part).
    static bool BackPressed();
    /// Presses the back button for the next frame, as the Esc key does (tools and tests).
    void PressBack() { m_backQueued = true; }
    /// Shakes every open gamepad that can rumble, `strength` 0..1 for `seconds`; nothing
    /// without one. The last request is kept for tests.
    static void Rumble(float strength, float seconds);
    struct RumbleRequest {
        float strength = 0.0f;
        float seconds = 0.0f;
        int count = 0;  // requests so far
    };
    const RumbleRequest& lastRumble() const { return m_lastRumble; }

    void OnFrameStart() override;
    /// Keyboard, focus and game controller events; the window backend hands every event here.
    void HandleEvent(const SDL_Event& event);

  private:
    void OnKey(int keycode, bool down);
    void OnTrigger(int32_t controller, int axis, int value);
    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);

    Engine& m_engine;
    std::map<std::string, VirtualAxis, std::less<>> m_axes;
    std::map<int32_t, _SDL_GameController*> m_controllers;
    RumbleRequest m_lastRumble;
    bool m_backQueued = false;             // since the last frame start
    bool m_backDown = false;               // this frame
    std::shared_ptr<InputSystem*> m_self;  // lets the backend's listener outlive us safely
};

}  // namespace platform
