/*
 * Assembles the common frame of a side dialog out of UiBuilder nodes. Build comes first and
 * returns the screen with its panel; Body, Bar and CloseButton then add contents to whichever
 * object the caller passes, normally that panel. The screen comes from UiBuilder::Screen, so it is
 * inactive and fully transparent until the caller shows it. No state is kept here: the scene holds
 * the objects, and the caller keeps the returned pointers and references.
 */
#include "screens/kit/side_screen_frame.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/kit/ui_builder.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

SideScreenFrame::Parts SideScreenFrame::Build(UiBuilder& ui, GameObject& canvas,
                                              const std::string& name, const std::string& title,
                                              Vector2 panelSize) {
    Parts parts;
    parts.screen = &ui.Screen(name, canvas);
    // Created before the panel, so the panel draws over it. The zero size does not matter, because
    // Stretch() makes it cover the screen.
    GameObject& backdrop = ui.Node("Backdrop", *parts.screen, {0.5f, 0.5f}, {0, 0}, {0, 0});
    backdrop.GetComponent<platform::RectTransform>()->Stretch();
    backdrop.AddComponent<platform::Image>().color = Color(0.02f, 0.03f, 0.08f, 0.78f);
    parts.panel = &ui.Node("Panel", *parts.screen, {0.5f, 0.5f}, {0, 0}, panelSize);
    ui.Box(*parts.panel, "ui/panel.png", UiArt::Panel());
    // The title is 240 units narrower than the panel: a panel 1000 wide gives it 760, which leaves
    // 120 on each side and keeps it clear of the close button.
    GameObject& heading =
        ui.Node("Title", *parts.panel, {0.5f, 1}, {0, -62}, {panelSize.x - 240, 84});
    auto& label = ui.Label(heading, title, 62, true, UiBuilder::kGold);
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 30;
    label.resizeTextMaxSize = 62;
    GameObject& band =
        ui.Node("TitleBand", *parts.panel, {0.5f, 1}, {0, -112}, {panelSize.x - 120, 4});
    band.AddComponent<platform::Image>().color = Color(1.0f, 0.79f, 0.24f, 0.55f);
    return parts;
}

// `size` is the largest size the text may take; long text shrinks towards 22 to fit `box`, so pass
// at least 22.
platform::Text& SideScreenFrame::Body(UiBuilder& ui, GameObject& parent, const std::string& text,
                                      Vector2 position, Vector2 box, int size) {
    GameObject& node = ui.Node("Body", parent, {0.5f, 0.5f}, position, box);
    auto& label = ui.Label(node, text, size, false, UiBuilder::kCream);
    label.lineSpacing = 1.15f;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 22;
    label.resizeTextMaxSize = size;
    return label;
}

platform::Slider& SideScreenFrame::Bar(UiBuilder& ui, GameObject& parent, const std::string& name,
                                       Vector2 anchor, Vector2 position, Vector2 size, bool knob) {
    auto& slider = ui.ProgressBar(parent, name, anchor, position, size, {0.5f, 0.5f});
    GameObject& track = slider.gameObject();
    // A bar only shows a value unless it has a knob; presses go through it to the panel.
    track.GetComponent<platform::Image>()->raycastTarget = knob;
    // ProgressBar hands the slider back display-only, so a bar with a knob has to be switched on
    // here.
    slider.interactable = knob;
    if (knob) {
        // The knob is a square 1.6 times the bar's height, so a bar 40 high gets a knob of 64.
        GameObject& handle =
            ui.Node("Knob", track, {0, 0.5f}, {0, 0}, {size.y * 1.6f, size.y * 1.6f});
        // Presses on the knob must fall through to the track, which carries the Slider.
        ui.Picture(handle, "ui/slider_knob.png").raycastTarget = false;
        slider.handleRect = handle.GetComponent<platform::RectTransform>();
    }
    return slider;
}

// The button comes without an action; the caller attaches the one that closes the screen.
platform::Button& SideScreenFrame::CloseButton(UiBuilder& ui, GameObject& panel) {
    return ui.IconButton(panel, "Close", "icons/close.png", {1, 1}, {-40, -40}, 110);
}
