#include "screens/menu/menu_screen.h"

#include "economy/coin_manager.h"
#include "economy/diamond_manager.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/kit/centred_list.h"
#include "screens/kit/ui_builder.h"
#include "screens/menu/car_stats_ui.h"
#include "screens/menu/garage_arrows.h"
#include "screens/menu/map_item_ui.h"
#include "screens/menu/maps_ui.h"
#include "screens/menu/menu_ui.h"
#include "screens/menu/race_link_opener.h"

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;

namespace {

// A square door to another screen: its icon over a short label.
platform::Button& Door(UiBuilder& ui, GameObject& parent, const char* name, const char* label,
                       const char* icon, const char* picture, Vector2 anchor, Vector2 position) {
    GameObject& o = ui.Node(name, parent, anchor, position, {210, 190});
    auto& button = ui.BoxButton(o, picture);
    // The icon is placed from the door's top edge and the label from its bottom edge, so a change
    // to the door's height moves them apart or together.
    GameObject& glyph = ui.Node("Icon", o, {0.5f, 1}, {0, -78}, {96, 96});
    // The icon takes no presses itself, which leaves them to the button underneath.
    ui.Picture(glyph, icon).raycastTarget = false;
    GameObject& text = ui.Node("Label", o, {0.5f, 0}, {0, 44}, {190, 50});
    auto& t = ui.Label(text, label, 30, true, Color::white());
    // Size 30 is the upper limit; a longer label shrinks to stay within its 190 by 50 box.
    t.resizeTextForBestFit = true;
    t.resizeTextMaxSize = 30;
    return button;
}

GameObject& Badge(UiBuilder& ui, GameObject& door) {
    GameObject& badge = ui.Node("Badge", door, {1, 1}, {-14, -14}, {56, 56});
    ui.Picture(badge, "ui/badge.png").raycastTarget = false;
    GameObject& mark = ui.Node("Mark", badge, {0.5f, 0.5f}, {0, 2}, {56, 56});
    ui.Label(mark, "!", 38, true, Color::white());
    return badge;
}

// The arrows stand either side of the car, an equal way off.
void CarArrows(UiBuilder& ui, GameObject& screen, MenuUI& menu, const GarageSpots& spots) {
    auto& arrows = screen.AddComponent<GarageArrows>();
    // The spot is given as a distance to the left, hence the minus sign: a car 200 units left of
    // the middle gives -200, and with a spread of 600 the arrows start at -800 and 400.
    const float carX = -spots.carLeftOfMiddle;  // until the first frame measures the car
    auto& previous = ui.IconButton(screen, "Previous", "icons/arrow_left.png", {0.5f, 0.5f},
                                   {carX - arrows.spread, -90}, 140);
    previous.onClick.AddListener([&menu] { menu.PreviousCar(); });
    auto& next = ui.IconButton(screen, "Next", "icons/arrow_right.png", {0.5f, 0.5f},
                               {carX + arrows.spread, -90}, 140);
    next.onClick.AddListener([&menu] { menu.NextCar(); });
    // GarageArrows does nothing until these three references are set. It then rewrites only the x
    // of both buttons, so the height of -90 given above stays.
    arrows.previous = previous.gameObject().GetComponent<platform::RectTransform>();
    arrows.next = next.gameObject().GetComponent<platform::RectTransform>();
    arrows.carSpot = spots.menuCar;
}

// Play and Buy have the same anchor, position and size, so they cover each other and only one
// should be active at a time. `menu` gets both references, along with the label for missing coins
// that stands below them.
void BuyOrPlay(UiBuilder& ui, GameObject& screen, MenuUI& menu) {
    auto& play = ui.BigButton(screen, "Play", "OYNA", "ui/button_green.png", {0.5f, 0}, {0, 140},
                              {500, 170}, 84);
    play.onClick.AddListener([&menu] { menu.Play(); });
    menu.play = &play;
    auto& buy = ui.BigButton(screen, "Buy", "0", "ui/button_orange.png", {0.5f, 0}, {0, 140},
                             {500, 170}, 72);
    GameObject& coin = ui.Node("Coin", buy.gameObject(), {0, 0.5f}, {70, 6}, {84, 84});
    ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
    buy.onClick.AddListener([&menu] { menu.CarBuy(); });
    menu.buy = &buy;
    GameObject& missing = ui.Node("MissingCoins", screen, {0.5f, 0}, {0, 30}, {700, 56});
    auto& missingText = ui.Label(missing, "", 40, true, Color::FromHex(0xff8a5c));
    // This label has no panel behind it, so the dark outline is what sets it off from the picture
    // beneath.
    missingText.outlineColor = Color::FromHex(0x10131f, 0.9f);
    missingText.outlineWidth = 3.0f;
    menu.missingCoins = &missingText;
}

void Doors(UiBuilder& ui, GameObject& screen, MenuUI& menu) {
    Door(ui, screen, "CarUpgrade", "GELİŞTİR", "icons/upgrade.png", "ui/button_blue.png", {0, 0},
         {170, 150})
        .onClick.AddListener([&menu] { menu.CarUpgrade(); });
    Door(ui, screen, "Modify", "MODİFİYE", "icons/paint.png", "ui/button_blue.png", {0, 0},
         {400, 150})
        .onClick.AddListener([&menu] { menu.Modify(); });
    auto& missions = Door(ui, screen, "Missions", "GÖREVLER", "icons/missions.png",
                          "ui/button_blue.png", {1, 0}, {-400, 150});
    missions.onClick.AddListener([&menu] { menu.Mission(); });
    menu.missionNotification = &Badge(ui, missions.gameObject());
    Door(ui, screen, "Settings", "AYARLAR", "icons/settings.png", "ui/button_blue.png", {1, 0},
         {-170, 150})
        .onClick.AddListener([&menu] { menu.Settings(); });
    ui.IconButton(screen, "Share", "icons/share.png", {1, 1}, {-110, -190}, 110)
        .onClick.AddListener([&menu] { menu.Share(); });
    auto& quit = ui.IconButton(screen, "Quit", "icons/close.png", {1, 1}, {-240, -190}, 110);
    quit.onClick.AddListener([&menu] { menu.Quit(); });
    menu.quitButton = &quit.gameObject();
}

// What the day brings, on the right between the car and the doors: the daily reward (with its
// badge while today's prize waits) and the course of the day.
void DayButtons(UiBuilder& ui, GameObject& screen, MenuUI& menu) {
    auto& daily = ui.IconBigButton(screen, "Daily", "GÜNLÜK ÖDÜL", "icons/gift.png",
                                   "ui/button_purple.png", {1, 0.5f}, {-270, 210}, {470, 130}, 34);
    daily.onClick.AddListener([&menu] { menu.Daily(); });
    menu.dailyNotification = &Badge(ui, daily.gameObject());
    ui.IconBigButton(screen, "DailyCourse", "GÜNÜN PARKURU", "icons/course_flag.png",
                     "ui/button_cyan.png", {1, 0.5f}, {-270, 60}, {470, 130}, 34)
        .onClick.AddListener([&menu] { menu.DailyCourse(); });
}

// The tile every map card is copied from: picture, name, lock and price.
platform::TemplatePtr MapTileRecipe(platform::Scene& scene) {
    // Tiles are copied long after the screen was built: the recipe keeps the scene, not a builder.
    return platform::Template::Make("MapTile", [&scene](GameObject& root) {
        UiBuilder ui(scene);
        root.AddComponent<platform::RectTransform>().sizeDelta = {480, 430};
        ui.Box(root, "ui/panel.png");
        auto& tile = root.AddComponent<MapItemUI>();
        GameObject& card = ui.Node("Card", root, {0.5f, 1}, {0, -144}, {440, 248});
        tile.image = &ui.Picture(card, "backgrounds/adana/card.png");
        tile.image->raycastTarget = false;
        GameObject& name = ui.Node("Name", root, {0.5f, 0}, {0, 110}, {440, 70});
        tile.nameText = &ui.Label(name, "", 52, true, Color::white());
        // Where a locked map shows its price, an open one shows its record.
        GameObject& best = ui.Node("Best", root, {0.5f, 0}, {0, 48}, {440, 56});
        tile.bestText = &ui.Label(best, "", 40, true, UiBuilder::kGold);
        // Everything that only a locked map shows: the shade, the padlock and the price.
        GameObject& locked = ui.Node("Locked", root, {0.5f, 0.5f}, {0, 0}, {480, 430});
        GameObject& lock = ui.Node("Lock", locked, {0.5f, 1}, {0, -144}, {440, 248});
        // Any card's picture, tinted dark, is a shade with exactly the cards' rounded corners.
        auto& shade = ui.Picture(lock, "backgrounds/adana/card.png");
        shade.color = Color(0.05f, 0.07f, 0.12f, 0.55f);
        shade.raycastTarget = false;
        GameObject& padlock = ui.Node("Padlock", lock, {0.5f, 0.5f}, {0, 0}, {120, 120});
        ui.Picture(padlock, "icons/lock.png").raycastTarget = false;
        GameObject& price = ui.Node("Price", locked, {0.5f, 0}, {20, 48}, {300, 56});
        tile.priceText = &ui.Label(price, "", 40, true, UiBuilder::kGold);
        GameObject& coin = ui.Node("Coin", price, {0, 0.5f}, {-30, 0}, {56, 56});
        ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
        tile.lockObj = &locked;
    });
}

}  // namespace

GameObject& MenuScreen::Build(UiBuilder& ui, GameObject& canvas, const GarageSpots& spots) {
    GameObject& screen = ui.Screen("Menu", canvas);
    // The game opens on the menu: it is on display from the start.
    screen.GetComponent<platform::CanvasGroup>()->alpha = 1.0f;
    screen.SetActive(true);
    auto& menu = screen.AddComponent<MenuUI>();
    screen.AddComponent<RaceLinkOpener>();
    menu.respawnPoint = spots.menuCar;
    menu.garageRespawnPoint = spots.modifyCar;
    GameObject& title = ui.Node("Title", screen, {0, 1}, {80, -50}, {900, 150}, {0, 1});
    ui.Label(title, "DORVELA", 124, true, Color::white(), TextAnchor::UpperLeft).shadowOffset = {
        0, -7};
    GameObject& subtitle = ui.Node("Subtitle", screen, {0, 1}, {88, -190}, {900, 60}, {0, 1});
    ui.Label(subtitle, "Dört Şehir, Bin Yokuş", 46, true, UiBuilder::kGold, TextAnchor::UpperLeft);
    ui.BalancePill<CoinManager>(screen, "Coins", UiBuilder::kCoinIcon, {1, 1}, {-60, -50});
    ui.BalancePill<DiamondManager>(screen, "Diamonds", UiBuilder::kDiamondIcon, {1, 1},
                                   {-60 - UiBuilder::kPillSize.x - 30, -50});
    CarArrows(ui, screen, menu, spots);
    // The card of the car on display, under the title: its name and how it compares.
    CarStatsUI::Build(ui, screen, "CarStats", {0, 1}, {70, -270});
    BuyOrPlay(ui, screen, menu);
    Doors(ui, screen, menu);
    DayButtons(ui, screen, menu);
    return screen;
}

GameObject& MapsScreen::Build(UiBuilder& ui, GameObject& canvas) {
    GameObject& screen = ui.Screen("Maps", canvas);
    auto& maps = screen.AddComponent<MapsUI>();
    // Opaque: the garage and its car would otherwise show between the cards.
    auto& shade = screen.AddComponent<platform::Image>();
    shade.color = Color(0.04f, 0.06f, 0.12f, 1.0f);
    GameObject& title = ui.Node("Title", screen, {0.5f, 1}, {0, -90}, {1200, 120});
    ui.Label(title, "HARİTA SEÇ", 92, true, Color::white());
    ui.IconButton(screen, "Back", "icons/back.png", {0, 1}, {110, -100}, 130)
        .onClick.AddListener([&maps] { maps.Garage(); });
    // Edge to edge on wide phones; the first tile keeps clear of a notch, the rest scroll under it.
    GameObject& view = ui.Node("List", screen, {0.5f, 0.5f}, {0, -60}, {-120, 520});
    view.GetComponent<platform::RectTransform>()->anchorMin = {0, 0.5f};
    view.GetComponent<platform::RectTransform>()->anchorMax = {1, 0.5f};
    auto& scroll = view.AddComponent<platform::ScrollRect>();
    scroll.horizontal = true;
    scroll.vertical = false;
    GameObject& content = ui.scene().CreateObject("Content", &view);
    auto& rect = content.AddComponent<platform::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 1};
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = {0, 0};
    auto& row = content.AddComponent<platform::HorizontalLayoutGroup>();
    row.padding = {40, 40, 40, 40};
    row.spacing = 40;
    row.fitContent = true;
    scroll.content = &rect;
    // Four cards fill a wide phone, not a wider window: there they stand in the middle.
    view.AddComponent<CentredList>();
    maps.scrollContent = &content;
    GameObject& tile = ui.scene().Instantiate(MapTileRecipe(ui.scene()), &content);
    maps.mapItemUI = tile.GetComponent<MapItemUI>();
    return screen;
}
