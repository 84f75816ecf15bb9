/*
 * Lays out the performance screen as a tree of nodes and ties it to a CarUpgradeUI component on
 * the screen's root. Build adds that component first, because the rows made later store references
 * to their labels, badge and button face in its engine, handling and airControl items. Texts that
 * change start as placeholders, and CarUpgradeUI::UpdateView fills them through those references.
 * Presses travel the other way, from a button's onClick into the component's methods.
 */
#include "screens/garage/car_upgrade_screen.h"

#include "economy/coin_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/garage/car_upgrade_ui.h"
#include "screens/kit/ui_builder.h"
#include "screens/menu/car_stats_ui.h"

using platform::Color;
using platform::GameObject;
using Tavrino::CarSystem2D::CarUpgradeUI;

namespace {

// What differs between the rows. The pointers are borrowed, so they must stay valid for the whole
// Row call, as string literals do; y is the offset from the panel's top edge, negative going down.
struct RowLook {
    const char* name;
    const char* title;
    const char* icon;
    float y;
};

/// One upgrade row: icon, title and level on the left, the buy button with the next price on
/// the right. Returns the buy button.
platform::Button& Row(UiBuilder& ui, GameObject& panel, const RowLook& look,
                      CarUpgradeUI::UpgradeItem& item) {
    GameObject& row = ui.Node(look.name, panel, {0.5f, 1}, {0, look.y}, {820, 166});
    ui.Box(row, "ui/button_slate.png").raycastTarget = false;
    GameObject& icon = ui.Node("Icon", row, {0, 0.5f}, {40, 4}, {110, 110}, {0, 0.5f});
    ui.Picture(icon, look.icon).raycastTarget = false;
    GameObject& title = ui.Node("Title", row, {0, 0.5f}, {170, 30}, {360, 64}, {0, 0.5f});
    ui.Label(title, look.title, 34, true, Color::white(), platform::TextAnchor::MiddleLeft);
    GameObject& progress = ui.Node("Progress", row, {0, 0.5f}, {170, -32}, {360, 60}, {0, 0.5f});
    // UpdateView skips a text whose reference is empty, so a label not stored in item would keep
    // its placeholder.
    item.progress =
        &ui.Label(progress, "1/5", 40, true, UiBuilder::kGold, platform::TextAnchor::MiddleLeft);
    // Reads on from the level: "2/5" "→ 3/5: +8 % güç".
    GameObject& delta = ui.Node("Delta", row, {0, 0.5f}, {248, -34}, {276, 50}, {0, 0.5f});
    auto& deltaText =
        ui.Label(delta, "", 28, true, UiBuilder::kCream, platform::TextAnchor::MiddleLeft);
    // The box runs from 248 to 248 + 276 = 524, exactly where the buy button begins: 820 - 26 -
    // 270 = 524. The gain has to stay on one line there, so wrapping is off and the font may
    // shrink from 28 to 18.
    deltaText.wrap = false;
    deltaText.resizeTextForBestFit = true;
    deltaText.resizeTextMinSize = 18;
    deltaText.resizeTextMaxSize = 28;
    item.delta = &deltaText;
    GameObject& buy = ui.Node("Buy", row, {1, 0.5f}, {-26, 14}, {270, 110}, {1, 0.5f});
    auto& button = ui.BoxButton(buy, "ui/button_green.png");
    item.buyFace = buy.GetComponent<platform::Image>();
    // On a dark pill of its own, light enough to read on any row (contrast of at least 4.5:1).
    GameObject& missing = ui.Node("Missing", row, {1, 0}, {-161, -4}, {270, 38}, {0.5f, 0});
    // Centred under the buy button: the button's right edge at -26 less half its width of 270
    // gives -161.
    ui.Box(missing, "ui/pill.png").raycastTarget = false;
    GameObject& missingText = ui.Node("Text", missing, {0.5f, 0.5f}, {0, 1}, {250, 34});
    item.missing = &ui.Label(missingText, "", 26, true, CarUpgradeScreen::kMissingText);
    // The whole pill is kept, not just its text, so that its dark background disappears too when
    // no coins are missing.
    item.missingBadge = &missing;
    GameObject& coin = ui.Node("Coin", buy, {0, 0.5f}, {26, 6}, {66, 66}, {0, 0.5f});
    ui.Picture(coin, UiBuilder::kCoinIcon).raycastTarget = false;
    // From the coin to the button's edge; "TAMAMLANDI" shrinks to fit where a price would sit.
    GameObject& price = ui.Node("Price", buy, {1, 0.5f}, {-20, 6}, {162, 70}, {1, 0.5f});
    auto& label = ui.Label(price, "0", 38, true, Color::white(), platform::TextAnchor::MiddleRight);
    label.wrap = false;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 18;
    label.resizeTextMaxSize = 38;
    item.price = &label;
    return button;
}

}  // namespace

GameObject& CarUpgradeScreen::Build(UiBuilder& ui, GameObject& canvas) {
    GameObject& screen = ui.Screen("CarUpgrade", canvas);
    auto& upgrade = screen.AddComponent<CarUpgradeUI>();
    GameObject& title = ui.Node("Title", screen, {0, 1}, {230, -60}, {900, 120}, {0, 1});
    ui.Label(title, "PERFORMANS", 96, true, Color::white(), platform::TextAnchor::UpperLeft)
        .shadowOffset = {0, -6};
    GameObject& subtitle = ui.Node("Subtitle", screen, {0, 1}, {236, -180}, {900, 60}, {0, 1});
    ui.Label(subtitle, "Arabanı yükselt, daha uzağa git", 42, true, UiBuilder::kGold,
             platform::TextAnchor::UpperLeft);
    // The handlers hold upgrade by reference, which relies on the buttons sitting below the screen
    // object that carries the component.
    ui.IconButton(screen, "Garage", "icons/back.png", {0, 1}, {120, -120}, 150)
        .onClick.AddListener([&upgrade] { upgrade.Garage(); });
    ui.BalancePill<CoinManager>(screen, "Coins", UiBuilder::kCoinIcon, {1, 1}, {-80, -60});
    // The same card as the garage's, here to follow each level bought.
    CarStatsUI::Build(ui, screen, "CarStats", {0, 1}, {70, -270});

    GameObject& panel = ui.Node("Upgrades", screen, {1, 0.5f}, {-60, -70}, {900, 700}, {1, 0.5f});
    ui.Box(panel, "ui/panel.png");
    GameObject& heading = ui.Node("Heading", panel, {0.5f, 1}, {0, -60}, {800, 70});
    ui.Label(heading, "YÜKSELTMELER", 46, true, UiBuilder::kGold);
    // Named as the garage's card and the messages name them.
    Row(ui, panel, {"Engine", CarSheet::kCaptions[CarSheet::Speed], "icons/upgrade.png", -195},
        upgrade.engine)
        .onClick.AddListener([&upgrade] { upgrade.EngineUpgrade(); });
    // The item passed in decides which texts get refreshed and the listener which chain is bought,
    // so both must name the same upgrade.
    Row(ui, panel, {"Handling", CarSheet::kCaptions[CarSheet::Grip], "icons/wheel.png", -380},
        upgrade.handling)
        .onClick.AddListener([&upgrade] { upgrade.HandlingUpgrade(); });
    Row(ui, panel,
        {"AirControl", CarSheet::kCaptions[CarSheet::AirControl], "icons/arrow_left.png", -565},
        upgrade.airControl)
        .onClick.AddListener([&upgrade] { upgrade.AirControlUpgrade(); });
    return screen;
}
