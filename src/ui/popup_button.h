#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Tavrino {

/// Which of the popup window's button templates a button is copied from; the look of each
/// (colour, picture, font) is its template's.
enum class ButtonType : int32_t { Default = 0, Warning = 1, Danger = 2, Success = 3, Info = 4 };

/// One button of a popup: its label, its type and what it does once the popup has closed.
struct PopupButton {
    PopupButton(std::string text, std::function<void()> onClick,
                ButtonType type = ButtonType::Default)
        : type(type), onClick(std::move(onClick)), text(std::move(text)) {}

    ButtonType type = ButtonType::Default;
    /// Runs after the popup has been closed by this button; may be empty.
    std::function<void()> onClick;
    std::string text;
};

}  // namespace Tavrino
