#pragma once

#include <string>

#include "platform/core/vector2.h"

namespace platform {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace platform
class UiBuilder;

/// The look shared by the dialogs beside the main menu: a dimmed backdrop that takes every
/// press meant for what lies behind, a rounded panel with a gold title over a thin band, and
/// the bar used for volumes, discounts and mission progress.
class SideScreenFrame {
  public:
    struct Parts {
        platform::GameObject* screen = nullptr;
        platform::GameObject* panel = nullptr;
    };

    /// A hidden screen named `name` with its panel of `panelSize` canvas units.
    static Parts Build(UiBuilder& ui, platform::GameObject& canvas, const std::string& name,
                       const std::string& title, platform::Vector2 panelSize);
    /// A text of `size` in cream, placed on `parent`.
    static platform::Text& Body(UiBuilder& ui, platform::GameObject& parent,
                                const std::string& text, platform::Vector2 position,
                                platform::Vector2 box, int size);
    /// A horizontal bar over 0..1 (callers set the range); `knob` adds a handle to drag.
    static platform::Slider& Bar(UiBuilder& ui, platform::GameObject& parent,
                                 const std::string& name, platform::Vector2 anchor,
                                 platform::Vector2 position, platform::Vector2 size, bool knob);
    /// A round close button at the panel's top-right corner.
    static platform::Button& CloseButton(UiBuilder& ui, platform::GameObject& panel);
};
