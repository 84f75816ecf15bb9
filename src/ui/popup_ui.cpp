/*
 * Feeds queued popups into the single window, one at a time. Update takes the oldest popup when
 * none awaits an answer, Display writes it into the window under a new display number, and
 * AddButton ties each button copy to that number. Pressed checks the number, ends the display and
 * runs the action, which lets Update move on. The window's fades go through UIController's queue.
 */
#include "ui/popup_ui.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/ui_controller.h"

namespace Tavrino {

platform::Ref<PopupUI> PopupUI::instance;

std::shared_ptr<Popup> PopupUI::NewPopup(std::string title, std::string content) {
    return Popup::Create(std::move(title), std::move(content));
}

void PopupUI::ClearAllPopup() {
    queueList.clear();
}

void PopupUI::ClearUI() {
    if (platform::Text* t = title.get()) t->text.clear();
    if (platform::Text* c = content.get()) c->text.clear();
    // The list holds Refs, so a copy that has already been destroyed reads as null and is skipped.
    for (auto& copy : buttons) {
        if (platform::GameObject* o = copy.get()) {
            // Off at once, so the row lays out only the new copies before the destroy lands.
            o->SetActive(false);
            Destroy(*o);
        }
    }
    buttons.clear();
}

void PopupUI::Awake() {
    instance = this;
    for (auto* t : {&defaultButton, &warningButton, &dangerButton, &successButton, &infoButton})
        if (platform::GameObject* o = t->get()) o->SetActive(false);
}

void PopupUI::Update() {
    if (m_isShowed || queueList.empty()) return;
    // Takes a share of the popup before the erase, as the queue may be its last owner and Display
    // still needs it.
    std::shared_ptr<Popup> next = queueList.front();
    queueList.erase(queueList.begin());
    Display(next);
}

void PopupUI::Display(const std::shared_ptr<Popup>& next) {
    ClearUI();
    if (platform::Text* t = title.get()) t->text = next->title;
    if (platform::Text* c = content.get()) c->text = next->content;
    // Must rise before the buttons are made, since each handler captures the number. A button of
    // display 4 pressed once display 5 is up no longer matches and does nothing.
    ++m_display;
    // A copy of the buttons: the popup's owner may change its record while it is on display.
    for (const PopupButton& button : std::vector<PopupButton>(next->buttons)) AddButton(button);
    m_isShowed = true;
    ShowWindow();
}

// A button whose template or row is missing is logged and left out; the popup's other buttons are
// still added.
void PopupUI::AddButton(const PopupButton& button) {
    platform::GameObject* source = TemplateOf(button.type);
    platform::GameObject* row = buttonWrapper.get();
    if (!source || !row) {
        platform::Log::Warning("PopupUI: no template or row for the button '" + button.text + "'");
        return;
    }
    platform::GameObject& copy = Instantiate(*source, row);
    if (auto* label = copy.GetComponentInChildren<platform::Text>(true)) label->text = button.text;
    if (auto* control = copy.GetComponentInChildren<platform::Button>(true)) {
        // Whatever the recipe wired up would run too: the copy answers with this handler only.
        control->onClick.RemoveAllListeners();
        // The handler owns a copy of the button and reaches the component through a Ref, so it
        // depends on neither the popup's record nor the component still existing.
        control->onClick.AddListener(
            [self = platform::Ref<PopupUI>(this), button, display = m_display] {
                if (PopupUI* ui = self.get()) ui->Pressed(button, display);
            });
    }
    buttons.push_back(&copy);
    copy.SetActive(true);
}

void PopupUI::Pressed(const PopupButton& button, uint64_t display) {
    // A second press before the next popup comes up answers nothing: the popup is closed.
    if (!m_isShowed || display != m_display) return;
    // With another popup waiting the window stays up, and the next Update refills it and fades it
    // in from opacity 0. A popup queued by the action below comes too late for this test: its
    // fade-in lines up behind this fade-out.
    if (queueList.empty()) HideWindow();
    // Cleared before the action runs, so the action already sees IsShowed() as false.
    m_isShowed = false;
    if (button.onClick) button.onClick();
}

platform::GameObject* PopupUI::TemplateOf(ButtonType type) const {
    switch (type) {
        case ButtonType::Default:
            return defaultButton.get();
        case ButtonType::Warning:
            return warningButton.get();
        case ButtonType::Danger:
            return dangerButton.get();
        case ButtonType::Success:
            return successButton.get();
        case ButtonType::Info:
            return infoButton.get();
    }
    // Reached only by a number cast to ButtonType that matches none of its values.
    return defaultButton.get();
}

// The false argument selects scaled game time for the fade, as in HideWindow.
void PopupUI::ShowWindow() {
    if (UIController::instance)
        UIController::instance->ShowUI(popup, UIController::Callback{}, false);
    else
        platform::Log::Warning("PopupUI: no UIController to show the popup window");
}

void PopupUI::HideWindow() {
    if (UIController::instance)
        UIController::instance->HideUI(popup, UIController::Callback{}, false);
}

}  // namespace Tavrino
