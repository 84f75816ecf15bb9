#pragma once

#include <cstdint>

#include "platform/core/vector2.h"

namespace platform {
class GameObject;
class UISystem;
}  // namespace platform

/// Fingers on the screen of a headless engine: SDL finger events at canvas points, handed to
/// the UI as the window hands them (positions as fractions of the window, SDL's finger ids).
class TouchScreen {
  public:
    explicit TouchScreen(platform::UISystem& ui) : m_ui(ui) {}

    void Down(int64_t finger, platform::Vector2 canvasPoint);
    void Move(int64_t finger, platform::Vector2 canvasPoint);
    void Up(int64_t finger, platform::Vector2 canvasPoint);
    /// Down then up at once, as a quick tap.
    void Tap(int64_t finger, platform::Vector2 canvasPoint);
    /// The centre of `control` as laid out now; the canvas origin when it is not on screen
    /// (fails the test).
    platform::Vector2 CenterOf(const platform::GameObject& control);

  private:
    void Send(uint32_t type, int64_t finger, platform::Vector2 canvasPoint, int64_t touchId = 1);

    platform::UISystem& m_ui;
};
