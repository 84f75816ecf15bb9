/*
 * Builds the car modification hub and the screens behind its doors, all from the table kScreens.
 * ModifyScreens::Build makes the hub first, with one door per entry, then a screen per entry: an
 * entry with its own builder uses that, any other goes through ListScreen. The builders only lay
 * out objects and connect them to components such as ModifyListUI, GlassFilmUI and SuspensionUI,
 * which do the work once the player acts. Door and screen are tied together by the entry's name,
 * and the screens keep pointers into the table, so it has to live as long as they do.
 */
#include "screens/garage/modify_screens.h"

#include <algorithm>
#include <string>

#include "customisation/bumper_group.h"
#include "customisation/modify_manager.h"
#include "customisation/neon_group.h"
#include "customisation/paint_group.h"
#include "customisation/rim_group.h"
#include "customisation/spoiler.h"
#include "customisation/spoiler_group.h"
#include "customisation/tire_group.h"
#include "economy/coin_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/physics/relative_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/video/font_library.h"
#include "platform/video/sprite.h"
#include "screens/garage/glass_film_ui.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/garage/modify_list_ui.h"
#include "screens/garage/modify_ui.h"
#include "screens/garage/suspension_ui.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "ui/ui_controller.h"

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using Tavrino::CarSystem2D::BumperGroup;
using Tavrino::CarSystem2D::GlassFilmUI;
using Tavrino::CarSystem2D::ModifyItemUI;
using Tavrino::CarSystem2D::ModifyListUI;
using Tavrino::CarSystem2D::ModifyManager;
using Tavrino::CarSystem2D::ModifyUI;
using Tavrino::CarSystem2D::NeonGroup;
using Tavrino::CarSystem2D::PaintGroup;
using Tavrino::CarSystem2D::RimGroup;
using Tavrino::CarSystem2D::SpoilerGroup;
using Tavrino::CarSystem2D::SuspensionUI;
using Tavrino::CarSystem2D::TireGroup;

namespace {

/// The shared buy box of a screen: the price beside a coin and the buy button.
struct BuyBox {
    // A default BuyBox{} leaves all three empty. ModifyItemUI tests each one before use, so a tile
    // built with it still runs its callbacks on a click but opens no box and binds no button.
    platform::Ref<GameObject> box;
    platform::Ref<platform::Text> price;
    platform::Ref<platform::Button> button;
};

// Builds the box hidden and hands back the three parts a tile needs. The button gets no listener
// here, because ModifyItemUI::OnClick binds it to the clicked tile and writes that tile's price
// over the "0".
BuyBox MakeBuyBox(UiBuilder& ui, GameObject& panel) {
    GameObject& box = ui.Node("BuyBox", panel, {0.5f, 0}, {0, 90}, {760, 130});
    ui.Box(box, "ui/button_slate.png").raycastTarget = false;
    GameObject& coin = ui.Node("Coin", box, {0, 0.5f}, {36, 0}, {70, 70}, {0, 0.5f});
    ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
    GameObject& price = ui.Node("Price", box, {0, 0.5f}, {120, 0}, {260, 70}, {0, 0.5f});
    BuyBox out;
    out.price = &ui.Label(price, "0", 46, true, UiBuilder::kGold, TextAnchor::MiddleLeft);
    out.button = &ui.BigButton(box, "Buy", "SATIN AL", "ui/button_green.png", {1, 0.5f}, {-140, 0},
                               {250, 100}, 40);
    out.box = &box;
    box.SetActive(false);
    return out;
}

// Tiles are copied long after the screen was built: the recipe keeps the scene, not a builder.
platform::TemplatePtr TileRecipe(platform::Scene& scene, const BuyBox& buy) {
    // The box is captured by value, since the caller's BuyBox is a local that is gone when later
    // tiles are made. The scene is captured by reference and must outlive the template.
    return platform::Template::Make("ModifyItem", [&scene, buy](GameObject& root) {
        UiBuilder ui(scene);
        root.AddComponent<platform::RectTransform>().sizeDelta = {200, 200};
        auto& button = ui.BoxButton(root, "ui/button_slate.png");
        auto& tile = root.AddComponent<ModifyItemUI>();
        // Button and tile sit on the same root object, so the reference is to the tile this very
        // run of the recipe has made, not to the one it was copied from.
        button.onClick.AddListener([&tile] { tile.OnClick(); });
        GameObject& picture = ui.Node("Picture", root, {0.5f, 0.5f}, {0, 14}, {130, 130});
        tile.image = &ui.Picture(picture, "ui/knob.png");
        tile.image->raycastTarget = false;
        // Wide parts (spoilers, bumpers) keep their shape instead of being squeezed or cut.
        tile.image->preserveAspect = true;
        // ModifyItemUI::SetSprite falls back to this when a group returns no sprite, so it has to
        // be set before the tile is filled.
        tile.noPicture = platform::Sprite::Load("icons/close.png");
        GameObject& badge = ui.Node("Price", root, {0.5f, 0}, {0, 28}, {180, 46});
        ui.Box(badge, "ui/pill.png").raycastTarget = false;
        GameObject& coin = ui.Node("Coin", badge, {0, 0.5f}, {6, 0}, {38, 38}, {0, 0.5f});
        ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
        GameObject& amount = ui.Node("Amount", badge, {1, 0.5f}, {-12, 0}, {126, 44}, {1, 0.5f});
        tile.priceText = &ui.Label(amount, "0", 30, true, Color::white(), TextAnchor::MiddleRight);
        // The coin and the amount are children of the badge, so SetPurchaseStatus(true) hides the
        // whole price by switching off this one object.
        tile.priceWrapper = &badge;
        GameObject& used = ui.Node("Used", root, {1, 1}, {-26, -26}, {52, 52});
        ui.Picture(used, "ui/badge.png").color = Color::FromHex(0x3fcf6a);
        GameObject& check = ui.Node("Check", used, {0.5f, 0.5f}, {0, 0}, {34, 34});
        ui.Picture(check, "icons/check.png").raycastTarget = false;
        // The check mark is a child of this badge too, so SetUsed switches both with one call.
        tile.used = &used;
        // Tiles of one list point at the same box. That works because OnClick clears the button's
        // listeners before adding its own, so only the tile clicked last can be bought.
        tile.buyBox = buy.box;
        tile.buyBoxPriceText = buy.price;
        tile.buyButton = buy.button;
    });
}

/// A screen of the area: title, the way back, the coin balance and the right-hand panel.
GameObject& Frame(UiBuilder& ui, GameObject& canvas, const std::string& name,
                  const std::string& title, GameObject*& panel) {
    // The right-hand panel goes back through the panel argument, which callers start as null and
    // may use only after this call. The screen itself is the return value, and the components that
    // run it are added there.
    GameObject& screen = ui.Screen(name, canvas);
    GameObject& heading = ui.Node("Title", screen, {0, 1}, {230, -60}, {900, 120}, {0, 1});
    ui.Label(heading, title, 88, true, Color::white(), TextAnchor::UpperLeft).shadowOffset = {0,
                                                                                              -6};
    ui.BalancePill<CoinManager>(screen, "Coins", UiBuilder::kCoinIcon, {1, 1}, {-80, -60});
    panel = &ui.Node("Panel", screen, {1, 0.5f}, {-60, -70}, {880, 820}, {1, 0.5f});
    ui.Box(*panel, "ui/panel.png");
    return screen;
}

platform::Button& BackButton(UiBuilder& ui, GameObject& screen) {
    // The listener is left to the caller, because each screen closes through its own component.
    return ui.IconButton(screen, "Close", "icons/back.png", {0, 1}, {120, -120}, 150);
}

/// The tile grid inside `panel`, with the hidden template tile as its first child.
GameObject& TileGrid(UiBuilder& ui, GameObject& panel, const BuyBox& buy,
                     platform::Ref<ModifyItemUI>& item) {
    // Three whole rows of tiles above the buy box; more scroll.
    GameObject& view = ui.Node("List", panel, {0.5f, 1}, {0, -40}, {800, 600}, {0.5f, 1});
    // Only vertical scrolling is on: the four columns already fit the width, and further rows are
    // reached by moving the content up.
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;
    // An invisible surface over the whole list, so the wheel and a drag work between tiles too.
    view.AddComponent<platform::Image>().color = Color::clear();
    GameObject& content = ui.scene().CreateObject("Content", &view);
    // The anchors stretch the content across the top edge of the view, so a zero sizeDelta means
    // exactly the view's width. With the pivot on that edge too, the content grows downwards and
    // the first row stays at the top.
    auto& rect = content.AddComponent<platform::RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 0};
    auto& grid = content.AddComponent<platform::GridLayoutGroup>();
    // Four columns take 4 x 180 + 3 x 26 = 798 of the list's 800 units, and three rows take 3 x
    // 180 + 2 x 26 = 592 of its 600. Change the cell, the spacing or the view only together, or
    // the last column or row is cut.
    grid.cellSize = {180, 180};
    grid.spacing = {26, 26};
    grid.columns = 4;
    grid.fitContent = true;
    scroll.content = &rect;
    // Nothing may be put into the content before this tile: ModifyListUI::Build spares child 0 and
    // destroys the rest, so another first child would cost the list its template.
    GameObject& tile = ui.scene().Instantiate(TileRecipe(ui.scene(), buy), &content);
    item = tile.GetComponent<ModifyItemUI>();
    return content;
}

// Builds a complete list screen from its table entry alone. If the list is enabled before the grid
// exists, ModifyListUI::Build finds no scrollContent or modifyItem and returns, so the half-built
// screen does no harm.
GameObject& ListScreen(UiBuilder& ui, GameObject& canvas, const ModifyScreenEntry& entry,
                       platform::Scene& scene) {
    GameObject* panel = nullptr;
    GameObject& screen = Frame(ui, canvas, entry.screen, entry.title, panel);
    auto& list = screen.AddComponent<ModifyListUI>();
    // The list keeps this pointer rather than a copy. It stays valid because the entry is an
    // element of kScreens, not a temporary.
    list.members = &entry.list;
    BackButton(ui, screen).onClick.AddListener([&list] { list.Close(); });
    const BuyBox buy = MakeBuyBox(ui, *panel);
    list.scrollContent = &TileGrid(ui, *panel, buy, list.modifyItem);
    // Picture needs an object to sit on, but only its sprite is wanted here, so the object stays
    // hidden while the list shares the sprite with its tiles.
    GameObject& swatch = scene.CreateObject("Swatch", &screen);
    swatch.SetActive(false);
    list.colorSprite = ui.Picture(swatch, "ui/knob.png").sprite;
    // ModifyListUI::Awake can hide the template only if modifyItem is already set when it runs.
    // Hiding it here as well keeps it out of sight in either order.
    list.modifyItem->gameObject().SetActive(false);
    return screen;
}

/// The film level buttons, one per level, under the colour tiles.
GameObject& LevelBox(UiBuilder& ui, GameObject& panel, GlassFilmUI& glass) {
    GameObject& box = ui.Node("Levels", panel, {0.5f, 0}, {0, 220}, {800, 100});
    // The position of a label is the level sent to SetAlphaLevel: "%50" stands at index 2 and so
    // sends 2. The loop runs over exactly these four, so a new label needs the bound and the
    // positions changed as well.
    const char* labels[] = {"%20", "%35", "%50", "%65"};
    // Buttons stand at x = -300, -100, 100 and 300; being 180 wide, they leave gaps of 20. The
    // level is captured by value, as the loop variable is gone by the time of a click.
    for (int level = 0; level < 4; ++level) {
        ui.BigButton(box, std::string("Level") + std::to_string(level), labels[level],
                     "ui/button_cyan.png", {0.5f, 0.5f},
                     {-300.0f + 200.0f * static_cast<float>(level), 0}, {180, 90}, 40)
            .onClick.AddListener([&glass, level] { glass.SetAlphaLevel(level); });
    }
    box.SetActive(false);
    return box;
}

// The counterpart of ListScreen for films. Its table entry has default list members with no group
// function, so nothing here reads entry.list; the screen's buy box goes to GlassFilmUI itself
// instead of to the tiles.
GameObject& GlassFilmScreen(UiBuilder& ui, GameObject& canvas, const ModifyScreenEntry& entry) {
    GameObject* panel = nullptr;
    GameObject& screen = Frame(ui, canvas, entry.screen, entry.title, panel);
    auto& glass = screen.AddComponent<GlassFilmUI>();
    BackButton(ui, screen).onClick.AddListener([&glass] { glass.Close(); });
    const BuyBox buy = MakeBuyBox(ui, *panel);
    glass.buyBox = buy.box;
    glass.buyBoxPriceText = buy.price;
    glass.buyButton = buy.button;
    // The colour tiles have no buy box of their own: films are bought by level below.
    glass.scrollContent = &TileGrid(ui, *panel, BuyBox{}, glass.modifyItem);
    glass.alphaLevelBox = &LevelBox(ui, *panel, glass);
    GameObject& swatch = ui.scene().CreateObject("Swatch", &screen);
    swatch.SetActive(false);
    glass.colorSprite = ui.Picture(swatch, "ui/knob.png").sprite;
    glass.modifyItem->gameObject().SetActive(false);
    return screen;
}

// Makes one captioned slider and returns it, so that the caller can both store it and listen to
// it. The rows are 120 high and placed 140 apart, at -200 and -340, which leaves 20 between them.
platform::Slider& HeightRow(UiBuilder& ui, GameObject& panel, const char* name, const char* label,
                            float y) {
    GameObject& row = ui.Node(name, panel, {0.5f, 1}, {0, y}, {800, 120});
    GameObject& caption = ui.Node("Label", row, {0, 0.5f}, {30, 0}, {260, 80}, {0, 0.5f});
    ui.Label(caption, label, 40, true, Color::white(), TextAnchor::MiddleLeft);
    return SideScreenFrame::Bar(ui, row, "Slider", {1, 0.5f}, {-250, 0}, {440, 44}, true);
}

GameObject& SuspensionScreen(UiBuilder& ui, GameObject& canvas, const ModifyScreenEntry& entry) {
    GameObject* panel = nullptr;
    GameObject& screen = Frame(ui, canvas, entry.screen, entry.title, panel);
    auto& suspension = screen.AddComponent<SuspensionUI>();
    BackButton(ui, screen).onClick.AddListener([&suspension] { suspension.Close(); });
    GameObject& heading = ui.Node("Heading", *panel, {0.5f, 1}, {0, -60}, {800, 60});
    ui.Label(heading, "SÜRÜŞ YÜKSEKLİĞİ", 42, true, UiBuilder::kGold);
    suspension.frontHeight = &HeightRow(ui, *panel, "Front", "ÖN", -200);
    // Every change of the slider goes straight to SuspensionUI, while ApplySuspension is called
    // only by the button below. The slider has to be stored first, because this line reaches it
    // through the component.
    suspension.frontHeight->onValueChanged.AddListener(
        [&suspension](float v) { suspension.SetFrontSuspensionHeight(v); });
    suspension.rearHeight = &HeightRow(ui, *panel, "Rear", "ARKA", -340);
    suspension.rearHeight->onValueChanged.AddListener(
        [&suspension](float v) { suspension.SetRearSuspensionHeight(v); });
    GameObject& cost = ui.Node("Cost", *panel, {0.5f, 0}, {-150, 90}, {300, 80});
    GameObject& coin = ui.Node("Coin", cost, {0, 0.5f}, {0, 0}, {70, 70}, {0, 0.5f});
    ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
    GameObject& price = ui.Node("Price", cost, {0, 0.5f}, {86, 0}, {210, 70}, {0, 0.5f});
    suspension.priceText =
        &ui.Label(price, "0", 46, true, UiBuilder::kGold, TextAnchor::MiddleLeft);
    suspension.apply = &ui.BigButton(*panel, "Apply", "UYGULA", "ui/button_green.png", {0.5f, 0},
                                     {180, 90}, {280, 110}, 44);
    suspension.apply->onClick.AddListener([&suspension] { suspension.ApplySuspension(); });
    // The button starts hidden although the cost beside it is visible; this builder does not show
    // it again, but the component holds the reference to do so.
    suspension.apply->gameObject().SetActive(false);
    return screen;
}

// Shared by the three paint lists; the next one by both bumper lists. Message and transaction are
// plain pointers in Members, and a tile keeps the transaction pointer as it is, so both must be
// literals or otherwise last as long as the tiles.
constexpr const char* kColorMessage = "Bu rengi satın almak için yeterli altının yok!";
constexpr const char* kBumperMessage = "Bu tamponu satın almak için yeterli altının yok!";

// The field is a template argument, so each list gets its own plain function with nothing
// captured, which is what Members::group can hold. The body, caliper and rim paint lists share
// PaintGroup and differ only in this field.
template <class G, platform::Ref<G> ModifyManager::*field>
constexpr auto kList = &ModifyListUI::Access<G, field>;

// The hub's doors, in its order; a list's screen is built from its members (the popup's words
// when coins are short, what a purchase is reported as, its group), the others by their own
// builders.
const ModifyScreenEntry kScreens[] = {
    {"paint",
     "Paint",
     "BOYA",
     "icons/paint.png",
     "BodyPaint",
     "BOYA",
     {kColorMessage, "paint_purchased", kList<PaintGroup, &ModifyManager::bodyPaintGroup>}},
    {"caliper",
     "Caliper",
     "KALİPER",
     "icons/caliper.png",
     "CaliperPaint",
     "KALİPER BOYASI",
     {kColorMessage, "caliper_paint_purchased",
      kList<PaintGroup, &ModifyManager::caliperPaintGroup>}},
    {"rimPaint",
     "RimPaint",
     "JANT BOYASI",
     "icons/paint.png",
     "RimPaint",
     "JANT BOYASI",
     {kColorMessage, "rim_paint_purchased", kList<PaintGroup, &ModifyManager::rimPaintGroup>}},
    {"rim",
     "Rim",
     "JANT",
     "icons/wheel.png",
     "Rim",
     "JANTLAR",
     {"Bu jantı satın almak için yeterli altının yok!", "rim_purchased",
      kList<RimGroup, &ModifyManager::rimGroup>}},
    {"tire",
     "Tire",
     "LASTİK",
     "icons/tyre.png",
     "Tire",
     "LASTİKLER",
     {"Bu lastiği satın almak için yeterli altının yok!", "tire_purchased",
      kList<TireGroup, &ModifyManager::tireGroup>}},
    {"frontBumper",
     "FrontBumper",
     "ÖN TAMPON",
     "icons/bumper_front.png",
     "FrontBumper",
     "ÖN TAMPON",
     {kBumperMessage, "front_bumper_purchased",
      kList<BumperGroup, &ModifyManager::frontBumperGroup>}},
    {"rearBumper",
     "RearBumper",
     "ARKA TAMPON",
     "icons/bumper_rear.png",
     "RearBumper",
     "ARKA TAMPON",
     {kBumperMessage, "rear_bumper_purchased",
      kList<BumperGroup, &ModifyManager::rearBumperGroup>}},
    {"spoiler",
     "Spoiler",
     "RÜZGARLIK",
     "icons/spoiler.png",
     "Spoiler",
     "RÜZGARLIK",
     {"Bu rüzgarlığı satın almak için yeterli altının yok!", "spoiler_purchased",
      kList<SpoilerGroup, &ModifyManager::spoilerGroup>}},
    {"glassFilm",
     "GlassFilm",
     "CAM FİLMİ",
     "icons/glass_film.png",
     "GlassFilm",
     "CAM FİLMİ",
     {},
     &GlassFilmScreen},
    {"suspension",
     "Suspension",
     "SÜSPANSİYON",
     "icons/suspension.png",
     "Suspension",
     "SÜSPANSİYON",
     {},
     &SuspensionScreen},
    {"neon",
     "Neon",
     "NEON",
     "icons/neon.png",
     "Neon",
     "NEON",
     {"Bu neonu satın almak için yeterli altının yok!", "neon_purchased",
      kList<NeonGroup, &ModifyManager::neonGroup>}},
};

// Used both for the label's box and for measuring: 6 units are kept free at each end, so a line
// may be up to 172 - 12 = 160 wide.
constexpr float kDoorLabelWidth = 172.0f;
constexpr int kDoorLabelMaxSize = 26;
constexpr int kDoorLabelMinSize = 12;

// Stops at the first label that is too wide. A line of exactly 160 still fits.
bool DoorLabelsFit(platform::FontLibrary& fonts, int size) {
    for (const ModifyScreenEntry& door : kScreens)
        if (static_cast<float>(fonts.LineWidth(platform::FontStyle::Bold, size, door.label)) >
            kDoorLabelWidth - 12.0f)
            return false;
    return true;
}

// Every tile's label at one size: the largest at which the longest label fits its tile with a
// little room at each end. Widths grow about in step with the size, so the search starts from
// that guess: each size tried opens a font and loads its glyphs, which start-up pays for.
int DoorLabelSize() {
    // The font library must already be a module of the running engine when the screens are built.
    auto& fonts = platform::Engine::Current().Module<platform::FontLibrary>();
    int widest = 0;
    for (const ModifyScreenEntry& door : kScreens)
        widest = std::max(
            widest, fonts.LineWidth(platform::FontStyle::Bold, kDoorLabelMaxSize, door.label));
    const float room = kDoorLabelWidth - 12.0f;
    // Scales the largest size by the room over the widest label. If that label is 208 wide at 26,
    // the guess is 26 x 160 / 208 = 20; size 21 is then tried, and after that the result is
    // checked and lowered if it is too wide. The clamp keeps the guess within 12 to 26, and a
    // widest of 0 skips the division.
    int size =
        widest > 0
            ? std::clamp(static_cast<int>(kDoorLabelMaxSize * room / static_cast<float>(widest)),
                         kDoorLabelMinSize, kDoorLabelMaxSize)
            : kDoorLabelMaxSize;
    while (size < kDoorLabelMaxSize && DoorLabelsFit(fonts, size + 1)) ++size;
    while (size > kDoorLabelMinSize && !DoorLabelsFit(fonts, size)) --size;
    // Size 12 is the floor and is returned even if a label is still too wide for it.
    return size;
}

void Doors(UiBuilder& ui, GameObject& panel, ModifyUI& hub) {
    const int labelSize = DoorLabelSize();
    int i = 0;
    for (const ModifyScreenEntry& door : kScreens) {
        // Four doors to a row, 200 apart both ways. The eleventh door has i = 10, so column 2 and
        // row 2, which gives x = 100 and y = -590.
        const Vector2 at{-300.0f + 200.0f * static_cast<float>(i % 4),
                         -190.0f - 200.0f * static_cast<float>(i / 4)};
        GameObject& o = ui.Node(door.door, panel, {0.5f, 1}, at, {180, 180});
        // The click handler keeps a view, not a copy, of the name. The text belongs to the table,
        // so it is still there when the door is pressed.
        const std::string_view name = door.name;
        ui.BoxButton(o, "ui/button_blue.png").onClick.AddListener([&hub, name] { hub.Open(name); });
        GameObject& glyph = ui.Node("Icon", o, {0.5f, 1}, {0, -70}, {84, 84});
        ui.Picture(glyph, door.icon).raycastTarget = false;
        GameObject& text = ui.Node("Label", o, {0.5f, 0}, {0, 36}, {kDoorLabelWidth, 44});
        // The label must stay on one line, since the common size was chosen by measuring whole
        // lines.
        ui.Label(text, door.label, labelSize, true, Color::white()).wrap = false;
        ++i;
    }
}

}  // namespace

GameObject& ModifyScreens::Build(UiBuilder& ui, GameObject& canvas, GameObject& menuSpawnPoint,
                                 const GarageCamera& camera) {
    GameObject* panel = nullptr;
    GameObject& screen = Frame(ui, canvas, "Modify", "MODİFİYE", panel);
    auto& hub = screen.AddComponent<ModifyUI>();
    hub.menuSpawnPoint = &menuSpawnPoint;
    hub.camJoint = camera.joint;
    hub.menuCameraPositionRB = camera.menuView;
    BackButton(ui, screen).onClick.AddListener([&hub] { hub.Close(); });
    GameObject& heading = ui.Node("Heading", *panel, {0.5f, 1}, {0, -48}, {800, 60});
    ui.Label(heading, "ARABANI KİŞİSELLEŞTİR", 42, true, UiBuilder::kGold);
    Doors(ui, *panel, hub);

    // The doors already exist at this point, but they look for a screen only when clicked, by
    // which time the loop has filled hub.screens. The name stored here is the one the door passes
    // to hub.Open, so names in the table must differ from each other.
    for (const ModifyScreenEntry& entry : kScreens) {
        GameObject& built = entry.build ? entry.build(ui, canvas, entry)
                                        : ListScreen(ui, canvas, entry, ui.scene());
        hub.screens.emplace_back(entry.name, &built);
    }
    return screen;
}

// The span looks straight into the static table, so it stays valid for the whole run and has the
// order of the doors.
std::span<const ModifyScreenEntry> ModifyScreens::Entries() {
    return kScreens;
}
