#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/popup_button.h"

namespace Tavrino {

/// A dialog waiting for, or on, the popup window: title, body and buttons left to right.
/// Held by shared pointer so the queue can refer to it: queued twice, it shows twice, and
/// Remove finds it by identity. Make one with PopupUI::NewPopup (or Create).
class Popup : public std::enable_shared_from_this<Popup> {
    struct Token {
        explicit Token() = default;
    };

  public:
    static std::shared_ptr<Popup> Create(std::string title, std::string content);
    Popup(Token, std::string title, std::string content);

    std::string title;
    /// The body; may hold line breaks.
    std::string content;
    std::vector<PopupButton> buttons;

    Popup& SetTitle(std::string text);
    Popup& SetContent(std::string text);
    Popup& NewButton(std::string text, std::function<void()> onClick);
    Popup& NewButton(std::string text, std::function<void()> onClick, ButtonType type);
    Popup& NewButton(PopupButton button);

    /// Queues this popup at the end of PopupUI's queue. Nothing checks for an earlier place in
    /// the queue, so a popup shown twice is displayed twice. Give it a button first: the window
    /// closes only through one.
    void Show();
    /// Takes the first queued occurrence of this popup out of the queue; one on display stays.
    void Remove();
};

}  // namespace Tavrino
