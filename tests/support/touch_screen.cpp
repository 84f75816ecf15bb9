/*
 * Turns canvas points into SDL finger events and passes them straight to the UI, without SDL's
 * event queue or a frame in between.
 */
#include "support/touch_screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"
#include "platform/video/renderer.h"

using platform::Vector2;

void TouchScreen::Down(int64_t finger, Vector2 at) {
    Send(SDL_FINGERDOWN, finger, at);
}
void TouchScreen::Move(int64_t finger, Vector2 at) {
    Send(SDL_FINGERMOTION, finger, at);
}
void TouchScreen::Up(int64_t finger, Vector2 at) {
    Send(SDL_FINGERUP, finger, at);
}

void TouchScreen::Tap(int64_t finger, Vector2 at) {
    Down(finger, at);
    Up(finger, at);
}

Vector2 TouchScreen::CenterOf(const platform::GameObject& control) {
    auto at = m_ui.ControlCenter(control);
    // A non-fatal check: the test is marked failed but runs on with the fallback point.
    EXPECT_TRUE(at.has_value()) << "not on screen";
    return at.value_or(Vector2{});
}

void TouchScreen::Send(uint32_t type, int64_t finger, Vector2 at, int64_t touchId) {
    const Vector2 pixels = m_ui.CanvasToScreen().Apply(at);
    const Vector2 window = platform::Engine::Current().Module<platform::Renderer>().screenSize();
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touchId;
    e.tfinger.fingerId = finger;
    // SDL wants fractions of the window, so pixel 480 in a window 1920 wide becomes 0.25.
    e.tfinger.x = pixels.x / window.x;
    e.tfinger.y = pixels.y / window.y;
    e.tfinger.pressure = 1.0f;
    m_ui.HandleEvent(e);
}
