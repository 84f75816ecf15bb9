/*
 * Fills in a popup's record and puts it into, or takes it out of, PopupUI's queue. Nothing is
 * drawn here: PopupUI picks queued popups up in its own frame step. The setters return the popup,
 * so calls can be chained.
 */
#include "ui/popup.h"

#include <algorithm>

#include "platform/core/log.h"
#include "ui/popup_ui.h"

namespace Tavrino {

// make_shared needs a public constructor, and the private Token keeps others from calling it.
// Popups are thus born shared, which shared_from_this in Show depends on.
std::shared_ptr<Popup> Popup::Create(std::string title, std::string content) {
    return std::make_shared<Popup>(Token{}, std::move(title), std::move(content));
}

Popup::Popup(Token, std::string title, std::string content)
    : title(std::move(title)), content(std::move(content)) {}

Popup& Popup::SetTitle(std::string text) {
    title = std::move(text);
    return *this;
}

Popup& Popup::SetContent(std::string text) {
    content = std::move(text);
    return *this;
}

Popup& Popup::NewButton(std::string text, std::function<void()> onClick) {
    return NewButton(PopupButton(std::move(text), std::move(onClick)));
}

Popup& Popup::NewButton(std::string text, std::function<void()> onClick, ButtonType type) {
    return NewButton(PopupButton(std::move(text), std::move(onClick), type));
}

Popup& Popup::NewButton(PopupButton button) {
    buttons.push_back(std::move(button));
    return *this;
}

void Popup::Show() {
    if (!PopupUI::instance) {
        platform::Log::Warning("Popup '" + title + "' shown without a popup window");
        return;
    }
    // The queue becomes a co-owner, so the caller may drop its own pointer after this.
    PopupUI::instance->queueList.push_back(shared_from_this());
}

void Popup::Remove() {
    if (!PopupUI::instance) return;
    auto& queue = PopupUI::instance->queueList;
    auto found =
        std::find_if(queue.begin(), queue.end(), [this](const auto& p) { return p.get() == this; });
    // If the queue held the last owner, this erase destroys the popup, so no member may be touched
    // afterwards.
    if (found != queue.end()) queue.erase(found);
}

}  // namespace Tavrino
