/*
 * Puts together a whole scene in code: first the world of terrain, hills, clouds, car and camera,
 * then a canvas with the menu, loading screen and popup. Small helpers each create an object or
 * add one component, and the screen builders combine them with literal positions and texts. Build
 * passes the DemoMenu component down to the play button and stores the two finished screen roots
 * in UIController, which DemoMenu later uses to swap them. Mission progress and map prices are
 * fixed text here, while the two balance labels share their objects with CoinManager and
 * DiamondManager.
 */
#include "scenes/demo_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "gameplay/coin_manager.h"
#include "gameplay/diamond_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "platform/video/camera.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/position_constraint.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/terrain_renderer.h"
#include "platform/video/texture_cache.h"
#include "scenes/demo_menu.h"
#include "scenes/popup_window.h"
#include "scenes/ui_art.h"
#include "scenes/ui_builder.h"
#include "ui/ui_controller.h"

using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;

namespace {

const Color kCream = Color::FromHex(0xfff6e0);
const Color kGold = Color::FromHex(0xffc93c);
const Color kShadow = Color(0, 0, 0, 0.45f);

// Position is measured from the anchor point in the parent to the pivot of the new rectangle, with
// y pointing up. Anchor and pivot {1, 1} with position {-80, -60} therefore put the top right
// corner 80 left of and 60 below the parent's top right corner.
GameObject& Node(platform::Scene& scene, const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

// Picture and style have to belong together: the slicing border comes from the style, and a border
// that doesn't fit the picture would stretch its corners.
platform::Image& Box(GameObject& o, const std::string& picture, const UiArt::BoxStyle& style) {
    auto& image = o.AddComponent<platform::Image>();
    image.sprite = platform::Sprite::Load(picture, 100.0f, UiArt::BoxBorder(style));
    image.type = platform::Image::Type::Sliced;
    return image;
}

// Returns the component so that callers can override single settings afterwards, such as line
// spacing or the shadow. Only bold text gets a visible shadow by default.
platform::Text& Label(GameObject& o, const std::string& text, int size, bool bold, Color color,
                      platform::TextAnchor align = platform::TextAnchor::MiddleCenter) {
    auto& label = o.AddComponent<platform::Text>();
    label.text = text;
    label.fontSize = size;
    label.fontStyle = bold ? platform::FontStyle::Bold : platform::FontStyle::Regular;
    label.color = color;
    label.alignment = align;
    label.shadowColor = bold ? kShadow : Color::clear();
    // Six percent of the font size but at least 2: size 50 gives 3, while size 32 gives 1.92 and
    // so ends at 2. The minus sign drops the shadow below the letters.
    label.shadowOffset = {0.0f, -std::max(2.0f, size * 0.06f)};
    return label;
}

// The label fills its parent instead of having a place of its own. The object is returned rather
// than the label because BigButton goes on to adjust both the rectangle and the text.
GameObject& TextNode(platform::Scene& scene, GameObject& parent, const std::string& text, int size, bool bold,
                     Color color, platform::TextAnchor align = platform::TextAnchor::MiddleCenter) {
    GameObject& o = scene.CreateObject("Text", &parent);
    o.AddComponent<RectTransform>().Stretch();
    Label(o, text, size, bold, color, align);
    return o;
}

// The caller gets the button back to attach a click listener. The label is a child object, so its
// rectangle can be moved and narrowed without touching the box behind it.
platform::Button& BigButton(platform::Scene& scene, GameObject& parent, const std::string& name, const std::string& label,
                            const std::string& picture, const UiArt::BoxStyle& style, Vector2 anchor, Vector2 position,
                            Vector2 size, int fontSize) {
    GameObject& o = Node(scene, name, parent, anchor, position, size);
    Box(o, picture, style);
    auto& button = o.AddComponent<platform::Button>();
    GameObject& text = TextNode(scene, o, label, fontSize, true, Color::white());
    // Raising the label by half the shadow depth centres it on what remains of the box once a
    // strip of that depth is taken off the bottom.
    text.GetComponent<RectTransform>()->anchoredPosition = {0.0f, style.shadow * 0.5f};
    // The requested font size becomes the upper limit and 18 the lower one, so a long label can
    // shrink to fit its button.
    text.GetComponent<platform::Text>()->resizeTextForBestFit = true;
    text.GetComponent<platform::Text>()->resizeTextMaxSize = fontSize;
    text.GetComponent<platform::Text>()->resizeTextMinSize = 18;
    // On a stretched rectangle this is a difference from the parent's size: the 520 by 180 play
    // button leaves 460 by 150 for its text. It has to follow Stretch, which TextNode has already
    // called.
    text.GetComponent<RectTransform>()->sizeDelta = {-60.0f, -30.0f};
    return button;
}

// The balance component goes on the same object as the label, after it, and the text starts as
// "0". Inside the 330 wide pill the icon covers 12 to 96 and the amount 110 to 300, which keeps
// the two apart.
template <class BalanceKind>
void BalancePill(platform::Scene& scene, GameObject& parent, const std::string& name, const std::string& icon,
                 Vector2 position) {
    GameObject& pill = Node(scene, name, parent, {1, 1}, position, {330, 96}, {1, 1});
    Box(pill, "ui/pill.png", UiArt::Pill());
    GameObject& iconNode = Node(scene, "Icon", pill, {0, 0.5f}, {54, 0}, {84, 84});
    iconNode.AddComponent<platform::Image>().sprite = platform::Sprite::Load(icon);
    GameObject& amount = Node(scene, "Amount", pill, {0, 0.5f}, {110, 0}, {190, 80}, {0, 0.5f});
    Label(amount, "0", 50, true, Color::white(), platform::TextAnchor::MiddleRight);
    amount.AddComponent<BalanceKind>();
}

void MissionCard(platform::Scene& scene, GameObject& menu) {
    GameObject& card = Node(scene, "MissionCard", menu, {0, 0.5f}, {80, 40}, {640, 440}, {0, 0.5f});
    Box(card, "ui/panel.png", UiArt::Panel());
    GameObject& title = Node(scene, "Title", card, {0.5f, 1}, {0, -66}, {560, 70});
    Label(title, "GÜNLÜK GÖREV", 46, true, kGold, platform::TextAnchor::MiddleLeft);
    GameObject& body = Node(scene, "Body", card, {0.5f, 1}, {0, -170}, {560, 130});
    Label(body, "Dağ yolunda 500 m sür ve yakıt bidonlarını topla.", 36, false, kCream, platform::TextAnchor::UpperLeft)
        .lineSpacing = 1.1f;
    GameObject& track = Node(scene, "Progress", card, {0.5f, 0}, {-40, 150}, {480, 44});
    Box(track, "ui/track.png", UiArt::Track());
    GameObject& fill = scene.CreateObject("Fill", &track);
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.anchorMin = {0, 0};
    // The 3 of 5 shown by the count label: 0.6 of the 480 wide track is 288. The anchor, the
    // slider value and the "3/5" text are separate literals and have to change together.
    fillRect.anchorMax = {0.6f, 1};
    // Takes 8 off the track's height of 44, leaving a fill of 36 with a margin of 4 above and
    // below.
    fillRect.sizeDelta = {0, -8};
    fillRect.pivot = {0, 0.5f};
    fillRect.anchoredPosition = {4, 0};
    Box(fill, "ui/fill.png", UiArt::Fill());
    auto& slider = track.AddComponent<platform::Slider>();
    slider.fillRect = &fillRect;
    // The maximum comes before the value, so that 3 is already within the range when it is set.
    // The slider only displays progress and takes no input.
    slider.SetMaxValue(5.0f);
    slider.SetWholeNumbers(true);
    slider.SetValueWithoutNotify(3.0f);
    slider.interactable = false;
    GameObject& count = Node(scene, "Count", card, {1, 0}, {-40, 150}, {90, 44}, {1, 0.5f});
    Label(count, "3/5", 34, true, Color::white(), platform::TextAnchor::MiddleRight);
    GameObject& prize = Node(scene, "Prize", card, {0, 0}, {40, 66}, {420, 60}, {0, 0.5f});
    Label(prize, "Ödül: 2.500", 38, true, kCream, platform::TextAnchor::MiddleLeft);
    // Covers 302 to 358 from the card's left edge, inside the prize label's rectangle of 40 to
    // 460. The left-aligned prize text has to end before 302, or it runs into the coin.
    GameObject& coin = Node(scene, "Coin", card, {0, 0}, {330, 66}, {56, 56});
    coin.AddComponent<platform::Image>().sprite = platform::Sprite::Load("ui/coin.png");
}

void MapList(platform::Scene& scene, GameObject& menu) {
    GameObject& view = Node(scene, "Maps", menu, {1, 0.5f}, {-80, 40}, {520, 440}, {1, 0.5f});
    Box(view, "ui/panel.png", UiArt::Panel());
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    GameObject& content = scene.CreateObject("Content", &view);
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchors and pivot sit on the view's top edge, so the content keeps its top in place and
    // grows downwards. A width difference of 0 means the full width of the view.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
    column.padding = {28, 28, 28, 28};
    column.spacing = 18;
    column.childControlCrossSize = true;
    // The content starts with height 0 and needs its height from the tiles. Four tiles of 112,
    // three gaps of 18 and 56 of padding make 558, more than the view's 440, so there is something
    // to scroll.
    column.fitContent = true;
    scroll.content = &contentRect;
    struct Entry {
        const char* name;
        const char* price;
        const UiArt::BoxStyle& style;
        const char* picture;
    };
    const Entry entries[] = {{"DAĞ YOLU", "AÇIK", UiArt::ButtonGreen(), "ui/button_green.png"},
                             {"ÇÖL GEÇİDİ", "5.000", UiArt::ButtonBlue(), "ui/button_blue.png"},
                             {"ŞEHİR İÇİ", "12.500", UiArt::ButtonBlue(), "ui/button_blue.png"},
                             {"KÖY YOLU", "25.000", UiArt::ButtonBlue(), "ui/button_blue.png"}};
    for (const Entry& e : entries) {
        GameObject& tile = scene.CreateObject(e.name, &content);
        tile.AddComponent<RectTransform>().sizeDelta = {440, 112};
        Box(tile, e.picture, e.style);
        tile.AddComponent<platform::Button>();
        GameObject& name = Node(scene, "Name", tile, {0, 0.5f}, {36, 4}, {260, 70}, {0, 0.5f});
        Label(name, e.name, 38, true, Color::white(), platform::TextAnchor::MiddleLeft);
        GameObject& price = Node(scene, "Price", tile, {1, 0.5f}, {-36, 4}, {150, 60}, {1, 0.5f});
        Label(price, e.price, 32, true, kCream, platform::TextAnchor::MiddleRight);
    }
}

// The returned root carries the CanvasGroup, so one alpha value covers the whole screen when it
// fades.
GameObject& BuildMenu(platform::Scene& scene, GameObject& canvas, DemoMenu& demo) {
    GameObject& menu = scene.CreateObject("Menu", &canvas);
    menu.AddComponent<RectTransform>().Stretch();
    menu.AddComponent<platform::CanvasGroup>();
    GameObject& title = Node(scene, "Title", menu, {0, 1}, {80, -50}, {900, 150}, {0, 1});
    // Replaces the offset from Label, which would be -7.44 at this size, with a whole number.
    Label(title, "DORVELA", 124, true, Color::white(), platform::TextAnchor::UpperLeft).shadowOffset = {0, -7};
    GameObject& subtitle = Node(scene, "Subtitle", menu, {0, 1}, {88, -190}, {900, 60}, {0, 1});
    Label(subtitle, "Yokuş Tırmanışı", 46, true, kGold, platform::TextAnchor::UpperLeft);
    // The coin pill reaches from 80 to 410 left of the right edge and the diamond pill starts at
    // 440, a gap of 30. A wider pill needs a new position here.
    BalancePill<CoinManager>(scene, menu, "Coins", "ui/coin.png", {-80, -60});
    BalancePill<DiamondManager>(scene, menu, "Diamonds", "ui/gem.png", {-440, -60});
    MissionCard(scene, menu);
    MapList(scene, menu);
    // Play spans 260 to either side of the centre, and the neighbouring buttons begin at 290,
    // again leaving 30 between them.
    auto& play = BigButton(scene, menu, "Play", "OYNA", "ui/button_green.png", UiArt::ButtonGreen(), {0.5f, 0},
                           {0, 170}, {520, 180}, 88);
    // The listener holds a reference, so the component must outlive the button. It sits on the
    // canvas, the parent of this menu.
    play.onClick.AddListener([&demo] { demo.Play(); });
    BigButton(scene, menu, "Garage", "GARAJ", "ui/button_orange.png", UiArt::ButtonOrange(), {0.5f, 0}, {-470, 160},
              {360, 140}, 60);
    BigButton(scene, menu, "Missions", "GÖREVLER", "ui/button_blue.png", UiArt::ButtonBlue(), {0.5f, 0}, {470, 160},
              {360, 140}, 60);
    GameObject& tip = Node(scene, "Tip", menu, {0.5f, 0}, {0, 44}, {1500, 50});
    // Regular text gets a clear shadow from Label, so the colour is set again here; the offset of
    // 2 is already in place.
    Label(tip, "Şoför ipucu: havadayken gaz burnu kaldırır, fren öne eğer.", 32, false, Color(1, 1, 1, 0.9f))
        .shadowColor = kShadow;
    return menu;
}

GameObject& BuildLoading(platform::Scene& scene, GameObject& canvas) {
    GameObject& loading = scene.CreateObject("Loading", &canvas);
    loading.AddComponent<RectTransform>().Stretch();
    auto& shade = loading.AddComponent<platform::Image>();
    shade.color = Color::FromHex(0x1a2140);
    shade.useGradient = true;
    shade.gradientBottom = Color::FromHex(0x0b0e1c);
    GameObject& title = Node(scene, "Title", loading, {0.5f, 0.5f}, {0, 40}, {1200, 130});
    Label(title, "YÜKLENİYOR...", 96, true, Color::white());
    GameObject& sub = Node(scene, "Subtitle", loading, {0.5f, 0.5f}, {0, -70}, {1200, 60});
    Label(sub, "Çakıllı yollar hazırlanıyor", 42, false, kGold);
    // Starts both transparent and inactive, so the screen stays hidden behind the first menu and
    // its first fade in begins at zero.
    loading.AddComponent<platform::CanvasGroup>().alpha = 0.0f;
    loading.SetActive(false);
    return loading;
}

// Samples 1201 points from x = -40 to 260 in steps of 0.25, in ascending order. A long and a short
// wave add up to at most 1.8 above or below a line that climbs 0.02 per unit, 6 over the whole
// length.
std::vector<Vector2> TerrainLine() {
    std::vector<Vector2> points;
    for (int i = 0; i <= 1200; ++i) {
        const float x = -40.0f + i * 0.25f;
        points.push_back({x, 1.2f * std::sin(x * 0.18f) + 0.6f * std::sin(x * 0.47f + 1.0f) + 0.02f * x});
    }
    return points;
}

// Sorting orders fix the layering from back to front: far hills -30, clouds -25, near hills -20,
// terrain 0, car 10. A new layer needs a number that fits this sequence.
void BuildWorld(platform::Scene& scene) {
    auto& terrainObject = scene.CreateObject("Terrain");
    auto& terrain = terrainObject.AddComponent<platform::TerrainRenderer>();
    terrain.SetPoints(TerrainLine());
    terrain.sortingOrder = 0;
    auto layer = [&](const char* name, const char* picture, float factor, float y, float scale, int order) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition({0.0f, y});
        o.transform().SetLocalScale({scale, scale});
        auto& l = o.AddComponent<platform::ParallaxLayer>();
        l.sprite = platform::Sprite::Load(picture);
        l.factor = factor;
        l.sortingOrder = order;
    };
    layer("HillsFar", "world/hills_far.png", 0.15f, -2.0f, 2.2f, -30);
    layer("HillsNear", "world/hills_near.png", 0.45f, -2.6f, 1.8f, -20);
    for (int i = 0; i < 3; ++i) {
        auto& cloud = scene.CreateObject("Cloud");
        // Gives the positions (-6, 6.5), (1, 7.7) and (8, 6.5); the remainder raises every second
        // cloud.
        cloud.transform().SetPosition({-6.0f + i * 7.0f, 6.5f + (i % 2) * 1.2f});
        auto& s = cloud.AddComponent<platform::SpriteRenderer>();
        s.sprite = platform::Sprite::Load("world/cloud.png");
        s.sortingOrder = -25;
    }
    auto& car = scene.CreateObject("Car");
    // Placed by hand rather than computed from TerrainLine, whose height at x = -1.5 is about
    // -0.18. Changing the curve means adjusting this position and the tilt as well.
    car.transform().SetPosition({-1.5f, 0.35f});
    car.transform().SetRotation(8.0f);
    auto& carSprite = car.AddComponent<platform::SpriteRenderer>();
    carSprite.sprite = platform::Sprite::Load("world/car_red.png", 80.0f);
    carSprite.sortingOrder = 10;
    auto& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<platform::Camera>().viewHeight = 11.0f;
    auto& follow = camera.AddComponent<platform::PositionConstraint>();
    follow.AddSource({&car, 1.0f});
    // Added to the car's position, this puts the camera at (0, 2.55), ahead of and above the car.
    follow.translationOffset = {1.5f, 2.2f, -10.0f};
}

}  // namespace

void DemoScene::Build(platform::Scene& scene) {
    // Runs before the builders because they load their sprites by picture name.
    UiArt::RegisterAll(scene.engine().Module<platform::TextureCache>());
    BuildWorld(scene);
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto& demo = canvas.AddComponent<DemoMenu>();
    auto& controller = scene.CreateObject("UIController").AddComponent<UIController>();
    controller.alphaSpeed = 3.0f;
    // DemoMenu::Start shows the controller's menu, so both screens have to be assigned before the
    // scene starts.
    controller.menu = &BuildMenu(scene, canvas, demo);
    controller.loading = &BuildLoading(scene, canvas);
    UiBuilder ui(scene);
    PopupWindow::Build(ui, canvas);  // last, so it draws over the screens
}
