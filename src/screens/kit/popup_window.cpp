/*
 * Builds the popup window once and fills in the PopupUI that will run it. The window holds a
 * backdrop and a panel with title, text and button row, plus one template for each kind of button.
 * PopupUI gets pointers to all of these, so they are made first and handed over after. The whole
 * construction runs inside a scene build, which sets when PopupUI wakes.
 */
#include "screens/kit/popup_window.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/kit/popup_button_row.h"
#include "screens/kit/ui_builder.h"
#include "ui/popup_ui.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// The widths of the panel's parts are derived from this size, so a wider panel widens them too;
// their heights and offsets are fixed.
constexpr Vector2 kPanelSize{1180, 660};
constexpr Vector2 kButtonSize{400, 140};

struct ButtonLook {
    const char* name;
    const char* picture;
    // A reference, and copying a ButtonLook copies only the reference, so the style has to outlive
    // every recipe that captured it.
    const UiArt::BoxStyle& style;
};

// A button template is a recipe, so PopupUI's copies are built afresh, not cloned.
GameObject& ButtonTemplate(UiBuilder& ui, GameObject& parent, const ButtonLook& look) {
    // `look` is captured by value because the table it comes from is local to BuildWindow, while
    // the recipe can run again for later popups.
    auto recipe = platform::Template::Make(look.name, [look](GameObject& root) {
        // A fresh builder for the scene of the new button, so the recipe doesn't depend on the
        // `ui` used here still existing.
        UiBuilder builder(root.scene());
        root.AddComponent<platform::RectTransform>().sizeDelta = kButtonSize;
        builder.ButtonFace(root, look.name, look.picture, look.style, 56);
    });
    // This runs the recipe once, so the result is a real button under `parent` and not just a
    // description of one.
    return ui.scene().Instantiate(recipe, &parent);
}

GameObject& Panel(UiBuilder& ui, GameObject& window) {
    GameObject& backdrop = ui.Node("Backdrop", window, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The node is made with no size and then stretched over the window, so the backdrop covers it
    // at whatever size it has.
    backdrop.GetComponent<platform::RectTransform>()->Stretch();
    auto& shade = backdrop.AddComponent<platform::Image>();
    // The backdrop takes every press: nothing behind a popup can be pressed while it is up.
    shade.color = Color(0.02f, 0.03f, 0.08f, 0.72f);
    GameObject& panel = ui.Node("Panel", window, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    ui.Box(panel, "ui/panel.png", UiArt::Panel());
    GameObject& band = ui.Node("TitleBand", panel, {0.5f, 1}, {0, -92}, {kPanelSize.x - 120, 4});
    band.AddComponent<platform::Image>().color = Color(1.0f, 0.79f, 0.24f, 0.55f);
    return panel;
}

Tavrino::PopupUI& BuildWindow(UiBuilder& ui, GameObject& canvas) {
    GameObject& window = ui.Screen("Popup", canvas);
    GameObject& panel = Panel(ui, window);

    GameObject& title = ui.Node("Title", panel, {0.5f, 1}, {0, -54}, {kPanelSize.x - 120, 80});
    auto& titleText = ui.Label(title, "", 60, true, UiBuilder::kGold);
    // A long title shrinks from 60 to no less than 30 to fit its node; the text below does the
    // same between 46 and 24.
    titleText.resizeTextForBestFit = true;
    titleText.resizeTextMinSize = 30;
    titleText.resizeTextMaxSize = 60;

    GameObject& body = ui.Node("Content", panel, {0.5f, 0.5f}, {0, 40}, {kPanelSize.x - 160, 300});
    auto& bodyText = ui.Label(body, "", 46, false, UiBuilder::kCream);
    bodyText.lineSpacing = 1.15f;
    bodyText.resizeTextForBestFit = true;
    bodyText.resizeTextMinSize = 24;
    bodyText.resizeTextMaxSize = 46;

    GameObject& row =
        ui.Node("Buttons", panel, {0.5f, 0}, {0, 120}, {kPanelSize.x - 80, kButtonSize.y + 20});
    // The layout group places the buttons and PopupButtonRow sets their widths, reading the
    // spacing from this group.
    auto& layout = row.AddComponent<platform::HorizontalLayoutGroup>();
    layout.spacing = 30;
    layout.childAlignment = platform::TextAnchor::MiddleCenter;
    auto& fit = row.AddComponent<PopupButtonRow>();
    // The limits come from the same constants as the row: 1100 units hold two buttons at the full
    // 400, but three would need 1260 with their gaps, so they narrow to about 347.
    fit.maxWidth = kButtonSize.x;
    fit.width = kPanelSize.x - 80;

    // PopupUI sits on its own node beside the window, not inside it, so switching the window off
    // leaves the component running.
    auto& popups =
        ui.Node("PopupUI", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}).AddComponent<Tavrino::PopupUI>();
    popups.popup = &window;
    popups.title = &titleText;
    popups.content = &bodyText;
    popups.buttonWrapper = &row;

    using Slot = platform::Ref<GameObject> Tavrino::PopupUI::*;
    // Pairs each PopupUI field with the look of its button, so the loop below can fill the fields
    // through member pointers. A further kind needs a field in PopupUI and a row here.
    const struct {
        Slot slot;
        ButtonLook look;
    } kinds[] = {
        {&Tavrino::PopupUI::defaultButton,
         {"Default", "ui/button_slate.png", UiArt::ButtonSlate()}},
        {&Tavrino::PopupUI::warningButton,
         {"Warning", "ui/button_orange.png", UiArt::ButtonOrange()}},
        {&Tavrino::PopupUI::dangerButton, {"Danger", "ui/button_red.png", UiArt::ButtonRed()}},
        {&Tavrino::PopupUI::successButton,
         {"Success", "ui/button_green.png", UiArt::ButtonGreen()}},
        {&Tavrino::PopupUI::infoButton, {"Info", "ui/button_cyan.png", UiArt::ButtonCyan()}}};
    // The templates live inside the window but outside the button row, so they take no share of
    // its width.
    GameObject& templates = ui.Node("Templates", window, {0.5f, 0.5f}, {0, 0}, kButtonSize);
    for (const auto& kind : kinds) popups.*kind.slot = &ButtonTemplate(ui, templates, kind.look);
    return popups;
}

}  // namespace

Tavrino::PopupUI& PopupWindow::Build(UiBuilder& ui, GameObject& canvas) {
    // Set from inside the lambda, which has to have run by the time Build returns, as the pointer
    // is then dereferenced unchecked.
    Tavrino::PopupUI* popups = nullptr;
    // Awake waits for the whole window, so PopupUI finds its templates to switch off.
    ui.scene().Build([&] { popups = &BuildWindow(ui, canvas); });
    return *popups;
}
