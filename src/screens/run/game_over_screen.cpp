/*
 * Builds the game-over screen and wires it to its GameOverUI component. The dialog holds the end
 * reason, two result rows, a hidden record badge and the two ways on; the double-coins button sits
 * outside it. Build only lays things out and hands the component references to the parts it will
 * fill or toggle, so texts start as placeholders.
 */
#include "screens/run/game_over_screen.h"

#include <string>

#include "screens/run/game_over_ui.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/video/position_constraint.h"
#include "screens/kit/ui_builder.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// One result row: a caption on the left, an optional icon and the value on the right.
platform::Text& StatRow(UiBuilder& ui, GameObject& panel, const char* name, const char* caption,
                        float y, const char* icon) {
    GameObject& row = ui.Node(name, panel, {0.5f, 1}, {0, y}, {760, 120});
    ui.Box(row, "ui/pill.png", UiArt::Pill());
    GameObject& label = ui.Node("Caption", row, {0, 0.5f}, {44, 0}, {300, 80}, {0, 0.5f});
    ui.Label(label, caption, 40, true, UiBuilder::kCream, platform::TextAnchor::MiddleLeft);
    // The value ends 44 units from the right edge, or 130 when there is an icon. The icon is 78
    // wide and itself ends at 44, so it reaches 122 and leaves 8 units between.
    const float valueRight = icon ? -130.0f : -44.0f;
    if (icon) {
        GameObject& glyph = ui.Node("Icon", row, {1, 0.5f}, {-44, 0}, {78, 78}, {1, 0.5f});
        ui.Picture(glyph, icon).raycastTarget = false;
    }
    GameObject& value = ui.Node("Value", row, {1, 0.5f}, {valueRight, 2}, {380, 100}, {1, 0.5f});
    return ui.Label(value, "0", 68, true, Color::white(), platform::TextAnchor::MiddleRight);
}

// A gold sticker tilted over the dialog's top left corner, clear of the figures.
GameObject& NewRecordBadge(UiBuilder& ui, GameObject& panel) {
    GameObject& badge = ui.Node("NewRecord", panel, {0, 1}, {70, 14}, {340, 84});
    ui.Box(badge, "ui/button_gold.png", UiArt::ButtonOrange());
    badge.transform().SetLocalRotation(12.0f);
    ui.TextNode(badge, "YENİ REKOR!", 42, true, Color::white())
        .transform()
        .SetLocalPosition({0, 3});
    // Starts hidden; GameOverUI switches it on for a record run.
    badge.SetActive(false);
    return badge;
}

}  // namespace

GameObject& GameOverScreen::Build(UiBuilder& ui, GameObject& canvas,
                                  platform::PositionConstraint& camera) {
    GameObject& screen = ui.Screen("GameOver", canvas);
    ui.Shade(screen, 0.35f);
    const Vector2 panelCentre{-530, 110};
    GameObject& panel =
        ui.Dialog(screen, "OYUN BİTTİ", {1, 0.5f}, panelCentre, {860, 700}, {0.5f, 0.5f});

    auto& over = screen.AddComponent<GameOverUI>();
    over.positionConstraint = &camera;
    // Copied into the component, which applies it when the screen is enabled.
    over.constraintOffsetX = kCameraOffsetX;
    GameObject& reason = ui.Node("EndReason", panel, {0.5f, 1}, {0, -166}, {760, 56});
    over.endReason = &ui.Label(reason, "", 44, true, Color::FromHex(0xff8a5c));
    // Rows are 120 high and 135 apart (-250 and -385), which leaves a gap of 15.
    over.distance = &StatRow(ui, panel, "Distance", "MESAFE", -250, nullptr);
    over.newRecord = &NewRecordBadge(ui, panel);
    over.coin = &StatRow(ui, panel, "Coins", "KAZANILAN", -385, UiBuilder::kCoinIcon);
    // The two buttons are 370 wide and centred 190 to either side, so 10 units remain between
    // them. Their listeners hold the component by reference; it belongs to the same screen as the
    // buttons.
    ui.IconBigButton(panel, "Retry", "TEKRAR", "icons/retry.png", "ui/button_green.png",
                     UiArt::ButtonGreen(), {0.5f, 1}, {-190, -560}, {370, 150}, 52)
        .onClick.AddListener([&over] { over.Retry(); });
    ui.IconBigButton(panel, "Garage", "GARAJ", "icons/garage.png", "ui/button_orange.png",
                     UiArt::ButtonOrange(), {0.5f, 1}, {190, -560}, {370, 150}, 52)
        .onClick.AddListener([&over] { over.Menu(); });

    // The offer hangs below the dialog, so the dialog looks whole when there is no ad to offer.
    auto& doubler = ui.IconBigButton(screen, "DoubleCoins", "2X ALTIN", "icons/video.png",
                                     "ui/button_purple.png", UiArt::ButtonBlue(), {1, 0.5f},
                                     {panelCentre.x, panelCentre.y - 455}, {760, 150}, 64);
    // The button shares the dialog's x, and its y is 110 - 455 = -345. The dialog, 700 high around
    // 110, ends at -240, so moving panelCentre moves both together.
    doubler.onClick.AddListener([&over] { over.ExtraCoin(); });
    over.x2CoinBtn = &doubler.gameObject();
    return screen;
}
