#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "ui/popup.h"

namespace platform {
class Text;
}

namespace Tavrino {

/// The game's one modal dialog. Popups wait in a first-in-first-out queue; each frame in which
/// no popup awaits an answer, the next one is written into the window, its buttons copied from
/// the templates of their types, and the window faded in through UIController. Pressing a
/// button closes the popup, hides the window unless another popup waits, then runs the
/// button's action.
///
/// The component sits outside the window and stays active while it is hidden: its per-frame
/// step is what brings the next popup up.
class PopupUI : public platform::Component {
  public:
    static platform::Ref<PopupUI> instance;

    /// The window: a screen faded in and out through UIController.
    platform::Ref<platform::GameObject> popup;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> content;
    /// The button row; button copies become its children and its layout arranges them.
    platform::Ref<platform::GameObject> buttonWrapper;
    /// One template per ButtonType, in its order; each holds a Text for its label. Copies are
    /// made by running the recipe the template was built from.
    platform::Ref<platform::GameObject> defaultButton, warningButton, dangerButton, successButton,
        infoButton;
    /// Popups waiting for the window, oldest first.
    std::vector<std::shared_ptr<Popup>> queueList;
    /// The button copies of the popup on display (or last displayed); owned and destroyed here.
    std::vector<platform::Ref<platform::GameObject>> buttons;

    /// A popup is on display and none of its buttons has been pressed yet.
    bool IsShowed() const { return m_isShowed; }

    /// A new popup with no buttons, not queued yet.
    std::shared_ptr<Popup> NewPopup(std::string title, std::string content);
    /// Empties the queue; the popup on display stays.
    void ClearAllPopup();
    /// Empties the title and body and destroys the button copies.
    void ClearUI();

    /// Becomes the instance and switches the templates off, so they never appear themselves.
    void Awake() override;
    void Update() override;

  private:
    void Display(const std::shared_ptr<Popup>& next);
    void AddButton(const PopupButton& button);
    void Pressed(const PopupButton& button, uint64_t display);
    platform::GameObject* TemplateOf(ButtonType type) const;
    void ShowWindow();
    void HideWindow();

    bool m_isShowed = false;
    // Counts displayed popups, so a press is answered only for the popup now on display.
    uint64_t m_display = 0;
};

}  // namespace Tavrino
