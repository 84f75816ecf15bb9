/*
 * Turns SDL events and on-screen presses into held sources on named axes, and the back key into a
 * flag that lasts one frame. Events change only what is held or queued; OnFrameStart then
 * publishes the back flag and moves the smoothed values, so a frame sees one steady state. Each
 * key, trigger or control has its own source id, which lets several hold the same axis and release
 * it independently. The static functions reach the running engine's instance through Current().
 */
#include "platform/input/input_system.h"

#include <algorithm>

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/video/window_backend.h"

namespace platform {

namespace {

// Source ids of devices sit far above the instance ids that on-screen controls use.
constexpr uint64_t kKeySource = 1ull << 62;
// A different top bit from the keys' keeps pad and key ids from meeting.
constexpr uint64_t kPadSource = 1ull << 63;
constexpr int kTriggerPress = 16384;   // half way down
constexpr int kTriggerRelease = 8192;  // and a little hysteresis

// The axis fills the low eight bits and the controller id sits above them: controller 3 with axis
// 5 gives 3 * 256 + 5 = 773, plus the pad bit. Going through uint32_t stops a negative id from
// spreading its sign over the upper bits.
uint64_t PadSource(int32_t controller, int axis) {
    return kPadSource | (static_cast<uint64_t>(static_cast<uint32_t>(controller)) << 8) |
           static_cast<uint64_t>(axis);
}

// Gas drives forward, which the axis reads as -1; the brake reverses, +1.
float KeyDirection(int keycode) {
    switch (keycode) {
        case SDLK_RIGHT:
        case SDLK_d:
            return -1.0f;
        case SDLK_LEFT:
        case SDLK_a:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace

InputSystem::InputSystem(Engine& engine)
    : m_engine(engine), m_self(std::make_shared<InputSystem*>(this)) {
    Axis(kHorizontal);
    if (auto* window = dynamic_cast<WindowBackend*>(&engine.backend())) {
        // A weak reference does not keep the shared cell alive, so once this object is gone lock()
        // returns null and the event is dropped.
        std::weak_ptr<InputSystem*> self = m_self;
        window->AddEventListener([self](const SDL_Event& event) {
            if (auto alive = self.lock(); alive && *alive) (*alive)->HandleEvent(event);
        });
    }
    // Opens the pads already plugged in; later ones arrive through HandleEvent.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

InputSystem::~InputSystem() {
    *m_self = nullptr;
    for (auto& [id, controller] : m_controllers) SDL_GameControllerClose(controller);
}

InputSystem& InputSystem::Current() {
    return Engine::Current().Module<InputSystem>();
}

VirtualAxis& InputSystem::Axis(std::string_view name) {
    auto it = m_axes.find(name);
    if (it == m_axes.end())
        it = m_axes.emplace(std::string(name), VirtualAxis(std::string(name))).first;
    return it->second;
}

float InputSystem::GetAxis(std::string_view name) {
    return Current().Axis(name).value();
}

float InputSystem::GetAxisRaw(std::string_view name) {
    return Current().Axis(name).raw();
}

void InputSystem::PressAxis(std::string_view axis, uint64_t source, float direction) {
    Current().Axis(axis).Press(source, direction);
}

void InputSystem::ReleaseAxis(std::string_view axis, uint64_t source) {
    Current().Axis(axis).Release(source);
}

bool InputSystem::BackPressed() {
    return Current().m_backDown;
}

// Moves the queued press into the current frame and empties the queue, so a press lasts exactly
// one frame, and several between two frame starts count as one.
void InputSystem::OnFrameStart() {
    m_backDown = m_backQueued;
    m_backQueued = false;
    float seconds = m_engine.time().unscaledDeltaTime;
    for (auto& [name, axis] : m_axes) axis.Update(seconds);
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A repeat would press the source again and make it the newest, taking the axis back
            // from an opposite key pressed later.
            if (!event.key.repeat) OnKey(event.key.keysym.sym, true);
            break;
        case SDL_KEYUP:
            OnKey(event.key.keysym.sym, false);
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus never reach us: let go of them all.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                for (int key : {SDLK_RIGHT, SDLK_d, SDLK_LEFT, SDLK_a}) OnKey(key, false);
            break;
        case SDL_CONTROLLERAXISMOTION:
            OnTrigger(event.caxis.which, event.caxis.axis, event.caxis.value);
            break;
        // SDL gives a device index when a pad is added but an instance id when it moves or is
        // removed, hence the different parameters of OpenController and CloseController.
        case SDL_CONTROLLERDEVICEADDED:
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        default:
            break;
    }
}

void InputSystem::OnKey(int keycode, bool down) {
    if (keycode == SDLK_ESCAPE || keycode == SDLK_AC_BACK) {
        if (down) PressBack();
        return;
    }
    float direction = KeyDirection(keycode);
    if (direction == 0.0f) return;
    VirtualAxis& axis = Axis(kHorizontal);
    uint64_t source = kKeySource | static_cast<uint32_t>(keycode);
    if (down)
        axis.Press(source, direction);
    else
        axis.Release(source);
}

void InputSystem::OnTrigger(int32_t controller, int axisIndex, int value) {
    float direction = axisIndex == SDL_CONTROLLER_AXIS_TRIGGERRIGHT  ? -1.0f
                      : axisIndex == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 1.0f
                                                                     : 0.0f;
    if (direction == 0.0f) return;
    VirtualAxis& axis = Axis(kHorizontal);
    uint64_t source = PadSource(controller, axisIndex);
    // Between the two thresholds the state stays as it was: a reading of 10000 keeps a held
    // trigger held but does not press a free one.
    bool held = axis.IsHeld(source);
    if (!held && value >= kTriggerPress) axis.Press(source, direction);
    if (held && value < kTriggerRelease) axis.Release(source);
}

void InputSystem::Rumble(float strength, float seconds) {
    InputSystem& input = Current();
    strength = std::clamp(strength, 0.0f, 1.0f);
    // Recorded even when no pad is open. The strength is stored after clamping, the duration as it
    // was passed.
    input.m_lastRumble = {strength, seconds, input.m_lastRumble.count + 1};
    // SDL takes 16-bit motor levels: 0.5 becomes 32767 after truncation. A negative duration
    // becomes 0 ms.
    const auto motor = static_cast<Uint16>(strength * 65535.0f);
    const auto ms = static_cast<Uint32>(std::max(seconds, 0.0f) * 1000.0f);
    // A pad without motors answers -1; there is nothing to do about it.
    for (auto& [id, controller] : input.m_controllers)
        SDL_GameControllerRumble(controller, motor, motor, ms);
}

void InputSystem::OpenController(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad opened in the constructor may also be announced by an event. Opening it twice would
    // raise SDL's reference count, which the single close would not bring back to zero.
    if (m_controllers.count(id)) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
        m_controllers[id] = controller;
}

void InputSystem::CloseController(int32_t instanceId) {
    // Releases come first because an unplugged pad sends no more trigger readings, and a held
    // trigger would otherwise drive the axis forever. Releasing a source that is not held does
    // nothing.
    for (int trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        Axis(kHorizontal).Release(PadSource(instanceId, trigger));
    auto it = m_controllers.find(instanceId);
    if (it == m_controllers.end()) return;
    SDL_GameControllerClose(it->second);
    m_controllers.erase(it);
}

}  // namespace platform
