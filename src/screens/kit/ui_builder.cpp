/*
 * Builds the game's widgets as objects of one scene, from small steps up. Node creates a placed
 * object, Box, Picture and Label add a drawn component to an object that already exists, and the
 * larger recipes combine these. BigButton runs through Node, ButtonFace and BoxButton, and
 * IconBigButton then moves the label that ButtonFace made. Box pictures get their nine-slice
 * border and face lift from UiBoxes by picture name, so a recipe passes the same name to each
 * step. The builder keeps no state beyond its scene.
 */
#include "screens/kit/ui_builder.h"

#include <algorithm>
#include <filesystem>

#include "platform/content/assets.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/video/font_library.h"
#include "platform/video/sprite.h"
#include "screens/kit/ui_boxes.h"

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

GameObject& UiBuilder::Node(const std::string& name, GameObject& parent, Vector2 anchor,
                            Vector2 position, Vector2 size, Vector2 pivot) {
    GameObject& o = m_scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

GameObject& UiBuilder::Screen(const std::string& name, GameObject& canvas) {
    GameObject& screen = m_scene.CreateObject(name, &canvas);
    screen.AddComponent<RectTransform>().Stretch();
    // The screen starts transparent as well as inactive, so making it active is not enough: the
    // group's alpha has to be raised too.
    screen.AddComponent<platform::CanvasGroup>().alpha = 0.0f;
    screen.SetActive(false);
    return screen;
}

std::shared_ptr<platform::Sprite> UiBuilder::BoxSprite(const std::string& picture) {
    return platform::Sprite::Load(picture, 100.0f, UiBoxes::Of(picture).border);
}

platform::Image& UiBuilder::Box(GameObject& o, const std::string& picture) {
    auto& image = o.AddComponent<platform::Image>();
    image.sprite = BoxSprite(picture);
    // Sliced keeps the corners at their own size and stretches the parts between them, using the
    // border that BoxSprite gave the sprite.
    image.type = platform::Image::Type::Sliced;
    return image;
}

// Loads the sprite without a border, so the picture scales as a whole; meant for pictures that
// keep their proportions, such as icons, not for boxes of varying size.
platform::Image& UiBuilder::Picture(GameObject& o, const std::string& picture) {
    auto& image = o.AddComponent<platform::Image>();
    image.sprite = platform::Sprite::Load(picture);
    return image;
}

platform::Text& UiBuilder::Label(GameObject& o, const std::string& text, int size, bool bold,
                                 Color color, platform::TextAnchor align) {
    auto& label = o.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = size;
    label.fontStyle = bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
    label.color = color;
    label.alignment = align;
    label.shadowColor = bold ? kShadow : Color::clear();
    // The shadow falls 6 % of the font size below the text, at least 2 units: size 84 gives about
    // 5, sizes up to 33 give 2. On regular text the shadow is clear, so the offset has no effect
    // there.
    label.shadowOffset = {0.0f, -std::max(2.0f, size * 0.06f)};
    return label;
}

GameObject& UiBuilder::TextNode(GameObject& parent, const std::string& text, int size, bool bold,
                                Color color, platform::TextAnchor align) {
    // IconBigButton looks this child up by the name "Text", so renaming it here breaks that
    // lookup.
    GameObject& o = m_scene.CreateObject("Text", &parent);
    o.AddComponent<RectTransform>().Stretch();
    Label(o, text, size, bold, color, align);
    return o;
}

platform::Button& UiBuilder::BigButton(GameObject& parent, const std::string& name,
                                       const std::string& label, const std::string& picture,
                                       Vector2 anchor, Vector2 position, Vector2 size,
                                       int fontSize) {
    return ButtonFace(Node(name, parent, anchor, position, size), label, picture, fontSize);
}

platform::Button& UiBuilder::BoxButton(GameObject& o, const std::string& picture) {
    Box(o, picture);
    auto& button = o.AddComponent<platform::Button>();
    button.pressedSprite.pressed = PressedPicture(picture);
    return button;
}

platform::Button& UiBuilder::ButtonFace(GameObject& o, const std::string& label,
                                        const std::string& picture, int fontSize) {
    auto& button = BoxButton(o, picture);
    GameObject& text = TextNode(o, label, fontSize, true, Color::white());
    auto& rect = *text.GetComponent<RectTransform>();
    // The face's middle lies above the middle of the whole picture, so the label is raised by the
    // same amount.
    rect.anchoredPosition = {0.0f, UiBoxes::Of(picture).faceLift};
    // The label is stretched over the button, so a negative size is an inset: it is 60 units
    // narrower and 30 units lower than the button.
    rect.sizeDelta = {-60.0f, -30.0f};
    auto& t = *text.GetComponent<platform::Text>();
    // Best fit shrinks a long label down to size 18 and lets a short one grow no larger than the
    // size asked for.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = fontSize;
    t.resizeTextMinSize = 18;
    return button;
}

platform::Button& UiBuilder::IconBigButton(GameObject& parent, const std::string& name,
                                           const std::string& label, const std::string& icon,
                                           const std::string& picture, Vector2 anchor,
                                           Vector2 position, Vector2 size, int fontSize) {
    platform::Button& button =
        BigButton(parent, name, label, picture, anchor, position, size, fontSize);
    // Half the button's height, up to 84: a button 140 high gets an icon of 70, and from 168 on
    // the icon stays at 84.
    const float iconSize = std::min(size.y * 0.5f, 84.0f);
    const float gap = 16.0f;
    const float lift = UiBoxes::Of(picture).faceLift;
    // Icon and label sit together in the middle; a label too long for the room shrinks to fit.
    const float room = size.x - 60.0f - iconSize - gap;
    // Measured in bold at the full font size, because that is how ButtonFace sets the label before
    // any shrinking.
    const float measured =
        static_cast<float>(m_scene.engine().Module<platform::FontLibrary>().LineWidth(
            platform::FontStyle::Bold, fontSize, label));
    // A measured width of zero gives the label the whole room, since a box without width could
    // show nothing.
    const float labelWidth = measured > 0.0f ? std::min(measured, room) : room;
    // Example: a 500 x 140 button with a label 200 wide has a 70 icon, so left is -(70 + 16 + 200)
    // / 2 = -143. The icon's centre lands at -108 and the label's at 43, and the pair spans -143
    // to 143.
    const float left = -(iconSize + gap + labelWidth) * 0.5f;
    GameObject& glyph = Node("Icon", button.gameObject(), {0.5f, 0.5f},
                             {left + iconSize * 0.5f, lift}, {iconSize, iconSize});
    // The icon takes no hits itself, so a press on it lands on the button's own image behind it.
    Picture(glyph, icon).raycastTarget = false;
    auto& text =
        *button.gameObject().transform().Find("Text")->gameObject().GetComponent<RectTransform>();
    text.anchoredPosition = {left + iconSize + gap + labelWidth * 0.5f, lift};
    // The text is still stretched across the button, so its width is size.x plus this value.
    // Subtracting size.x leaves labelWidth and 8 units of slack, 208 in the example above.
    text.sizeDelta = {labelWidth + 8.0f - size.x, -30.0f};
    return button;
}

// Call this before adding the dialog's own objects, because later children are drawn over earlier
// ones.
platform::Image& UiBuilder::Shade(GameObject& screen, float opacity) {
    GameObject& veil = m_scene.CreateObject("Shade", &screen);
    veil.AddComponent<RectTransform>().Stretch();
    auto& image = veil.AddComponent<platform::Image>();
    image.color = Color::FromHex(0x070a14, opacity);
    image.useGradient = true;
    // The bottom is 0.15 more opaque than the top, capped at 1: an opacity of 0.7 ends at 0.85,
    // and 0.9 ends at 1.
    image.gradientBottom = Color::FromHex(0x000000, std::min(1.0f, opacity + 0.15f));
    return image;
}

GameObject& UiBuilder::Dialog(GameObject& parent, const std::string& title, Vector2 anchor,
                              Vector2 position, Vector2 size, Vector2 pivot) {
    GameObject& panel = Node("Panel", parent, anchor, position, size, pivot);
    Box(panel, "ui/panel.png");
    // The title's centre lies 86 units below the panel's top edge, with 40 units left free on
    // either side.
    GameObject& heading = Node("Title", panel, {0.5f, 1}, {0, -86}, {size.x - 80, 110});
    Label(heading, title, 84, true, kGold);
    return panel;
}

platform::Button& UiBuilder::IconButton(GameObject& parent, const std::string& name,
                                        const std::string& icon, Vector2 anchor, Vector2 position,
                                        float size) {
    GameObject& o = Node(name, parent, anchor, position, {size, size});
    Picture(o, "ui/round_button.png");
    auto& button = o.AddComponent<platform::Button>();
    // The glyph is 58 % of the button's size and sits 4 units above its middle.
    GameObject& glyph = Node("Icon", o, {0.5f, 0.5f}, {0, 4}, {size * 0.58f, size * 0.58f});
    Picture(glyph, icon).raycastTarget = false;
    return button;
}

GameObject& UiBuilder::PillFrame(GameObject& parent, const std::string& name,
                                 const std::string& icon, Vector2 anchor, Vector2 position) {
    // The anchor serves as the pivot too, so the matching point of the pill is what gets placed:
    // with {1, 1} its top-right corner is set from the parent's top-right corner.
    GameObject& pill = Node(name, parent, anchor, position, kPillSize, anchor);
    Box(pill, "ui/pill.png");
    // The icon spans 12 to 96 units from the left, which leaves 12 before the amount begins at
    // kPillIconRoom.
    GameObject& iconNode = Node("Icon", pill, {0, 0.5f}, {54, 0}, {84, 84});
    Picture(iconNode, icon);
    return pill;
}

std::shared_ptr<platform::Sprite> UiBuilder::PressedPicture(const std::string& picture) {
    // "ui/button_green.png" is pressed in as "ui/button_green_pressed.png", when the art has one.
    const size_t dot = picture.rfind('.');
    if (dot == std::string::npos) return nullptr;
    const std::string pressed = picture.substr(0, dot) + "_pressed" + picture.substr(dot);
    // This looks for a file on disk, so a picture registered only with the texture cache does not
    // count, and the button then has no pressed look.
    if (!std::filesystem::exists(platform::Assets::AssetPath(pressed))) return nullptr;
    // The border is looked up under the pressed name, so that picture needs its own entry in the
    // manifest to be sliced.
    return platform::Sprite::Load(pressed, 100.0f, UiBoxes::Of(pressed).border);
}

GameObject& UiBuilder::PillAmount(GameObject& pill) {
    // The amount fills the pill right of the icon; seven digits and their dots shrink to fit.
    GameObject& amount = Node("Amount", pill, {0, 0.5f}, {kPillIconRoom, 0},
                              {kPillSize.x - kPillIconRoom - 30.0f, 80}, {0, 0.5f});
    auto& label = Label(amount, "0", 50, true, Color::white(), platform::TextAnchor::MiddleRight);
    // A long amount has to shrink on one line, not break onto a second.
    label.wrap = false;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 28;
    label.resizeTextMaxSize = 50;
    return amount;
}

GameObject& UiBuilder::VerticalList(GameObject& parent, Vector2 position, Vector2 size,
                                    float spacing, float padding) {
    GameObject& view = Node("List", parent, {0.5f, 0.5f}, position, {size.x + 40, size.y});
    view.AddComponent<platform::Image>().color = Color(0, 0, 0, 0.18f);  // takes drags
    // The height starts at 0 and comes from the layout through fitContent. Anchor and pivot are
    // both at the top, so the list grows downwards as rows are added.
    GameObject& content = Node("Content", view, {0.5f, 1}, {0, 0}, {size.x, 0}, {0.5f, 1});
    auto& layout = content.AddComponent<platform::VerticalLayoutGroup>();
    layout.spacing = spacing;
    layout.padding.top = padding;
    layout.padding.bottom = padding;
    layout.childAlignment = platform::TextAnchor::UpperCenter;
    layout.fitContent = true;
    view.AddComponent<platform::ScrollRect>().content = content.GetComponent<RectTransform>();
    return content;
}

platform::Slider& UiBuilder::ProgressBar(GameObject& parent, const std::string& name,
                                         Vector2 anchor, Vector2 position, Vector2 size,
                                         Vector2 pivot) {
    GameObject& track = Node(name, parent, anchor, position, size, pivot);
    Box(track, "ui/track.png").raycastTarget = false;
    GameObject& fill = m_scene.CreateObject("Fill", &track);
    auto& fillRect = fill.AddComponent<platform::RectTransform>();
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    fillRect.sizeDelta = {0, -8};
    // With the pivot on the left edge, a change of width leaves that edge in place and moves the
    // right one.
    fillRect.pivot = {0, 0.5f};
    fillRect.anchoredPosition = {4, 0};
    Box(fill, "ui/fill.png").raycastTarget = false;
    auto& slider = track.AddComponent<platform::Slider>();
    slider.fillRect = &fillRect;
    slider.interactable = false;
    return slider;
}
