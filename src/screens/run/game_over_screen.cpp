#include "screens/run/game_over_screen.h"

#include <iterator>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/video/position_constraint.h"
#include "screens/kit/ui_builder.h"
#include "screens/run/finish_celebration.h"
#include "screens/run/game_over_ui.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

// One result row: a caption on the left, an optional icon and the value on the right.
platform::Text& StatRow(UiBuilder& ui, GameObject& panel, const char* name, const char* caption,
                        float y, const char* icon) {
    GameObject& row = ui.Node(name, panel, {0.5f, 1}, {0, y}, {760, 120});
    ui.Box(row, "ui/pill.png");
    GameObject& label = ui.Node("Caption", row, {0, 0.5f}, {44, 0}, {300, 80}, {0, 0.5f});
    ui.Label(label, caption, 40, true, UiBuilder::kCream, platform::TextAnchor::MiddleLeft);
    const float valueRight = icon ? -130.0f : -44.0f;
    if (icon) {
        GameObject& glyph = ui.Node("Icon", row, {1, 0.5f}, {-44, 0}, {78, 78}, {1, 0.5f});
        ui.Picture(glyph, icon).raycastTarget = false;
    }
    GameObject& value = ui.Node("Value", row, {1, 0.5f}, {valueRight, 2}, {380, 100}, {1, 0.5f});
    return ui.Label(value, "0", 68, true, Color::white(), platform::TextAnchor::MiddleRight);
}

// Half of the distance row: a small caption over a big figure.
platform::Text& HalfRow(UiBuilder& ui, GameObject& panel, const char* name, const char* caption,
                        float x, float y) {
    GameObject& half = ui.Node(name, panel, {0.5f, 1}, {x, y}, {370, 130});
    ui.Box(half, "ui/pill.png");
    GameObject& label = ui.Node("Caption", half, {0.5f, 1}, {0, -30}, {320, 44});
    ui.Label(label, caption, 32, true, UiBuilder::kCream);
    GameObject& value = ui.Node("Value", half, {0.5f, 0}, {0, 44}, {340, 76});
    return ui.Label(value, "0m", 62, true, Color::white());
}

// A gold sticker on the dialog's top left corner, standing above the title's line so it never
// covers a letter of it. It hangs from the screen, not the dialog: an element keeps inside its
// parent, and the sticker sticks out over the dialog's edge.
GameObject& NewRecordBadge(UiBuilder& ui, GameObject& screen, Vector2 panelCentre,
                           Vector2 panelSize) {
    const Vector2 corner = panelCentre + Vector2{-panelSize.x * 0.5f, panelSize.y * 0.5f};
    GameObject& badge =
        ui.Node("NewRecord", screen, {1, 0.5f}, corner + Vector2{96, 34}, {300, 76}, {0.5f, 0.5f});
    ui.Box(badge, "ui/button_gold.png");
    badge.transform().SetLocalRotation(8.0f);
    ui.TextNode(badge, "YENİ REKOR!", 38, true, Color::white())
        .transform()
        .SetLocalPosition({0, 3});
    badge.SetActive(false);
    return badge;
}

// Confetti hanging just above the top edge, one piece from each point along it, for the finish.
FinishCelebration& Confetti(UiBuilder& ui, GameObject& screen) {
    GameObject& layer = ui.Node("Confetti", screen, {0.5f, 0.5f}, {0, 0}, {0, 0});
    layer.GetComponent<platform::RectTransform>()->Stretch();
    auto& party = layer.AddComponent<FinishCelebration>();
    const uint32_t colours[] = {0xffd23c, 0xff5a4e, 0x4cd964, 0x4aa8ff, 0xffffff, 0xff7ad1};
    constexpr int kPieces = 36;
    for (int i = 0; i < kPieces; ++i) {
        const float along = (static_cast<float>(i) + 0.5f) / kPieces;
        GameObject& piece =
            ui.Node("Piece", layer, {along, 1}, {0, 60}, {i % 3 ? 20.0f : 28.0f, 34});
        auto& image = piece.AddComponent<platform::Image>();
        image.color = Color::FromHex(colours[i % std::size(colours)]);
        image.raycastTarget = false;
        party.pieces.emplace_back(&image);
        piece.SetActive(false);
    }
    return party;
}

}  // namespace

GameObject& GameOverScreen::Build(UiBuilder& ui, GameObject& canvas,
                                  platform::PositionConstraint& camera) {
    GameObject& screen = ui.Screen("GameOver", canvas);
    ui.Shade(screen, 0.35f);
    auto& confetti = Confetti(ui, screen);
    const Vector2 panelCentre{-530, 60};
    const Vector2 panelSize{860, 740};
    GameObject& panel =
        ui.Dialog(screen, "OYUN BİTTİ", {1, 0.5f}, panelCentre, panelSize, {0.5f, 0.5f});

    auto& over = screen.AddComponent<GameOverUI>();
    over.positionConstraint = &camera;
    over.constraintOffsetX = kCameraOffsetX;
    over.celebration = &confetti;
    if (auto* heading = panel.transform().Find("Title"))
        over.title = heading->gameObject().GetComponent<platform::Text>();
    GameObject& reason = ui.Node("EndReason", panel, {0.5f, 1}, {0, -166}, {760, 56});
    over.endReason = &ui.Label(reason, "", 42, true, Color::FromHex(0xff8a5c));
    over.distance = &HalfRow(ui, panel, "Distance", "MESAFE", -195, -275);
    over.bestDistance = &HalfRow(ui, panel, "Best", "EN İYİ", 195, -275);
    over.newRecord = &NewRecordBadge(ui, screen, panelCentre, panelSize);
    over.coin = &StatRow(ui, panel, "Coins", "KAZANILAN", -415, UiBuilder::kCoinIcon);
    ui.IconBigButton(panel, "Retry", "TEKRAR", "icons/retry.png", "ui/button_green.png", {0.5f, 1},
                     {-190, -590}, {370, 150}, 52)
        .onClick.AddListener([&over] { over.Retry(); });
    ui.IconBigButton(panel, "Garage", "GARAJ", "icons/garage.png", "ui/button_orange.png",
                     {0.5f, 1}, {190, -590}, {370, 150}, 52)
        .onClick.AddListener([&over] { over.Menu(); });

    // The offer hangs below the dialog, so the dialog looks whole when there is no ad to offer.
    auto& doubler = ui.IconBigButton(
        screen, "DoubleCoins", "2X ALTIN", "icons/video.png", "ui/button_purple.png", {1, 0.5f},
        {panelCentre.x, panelCentre.y - panelSize.y * 0.5f - 95}, {760, 150}, 64);
    doubler.onClick.AddListener([&over] { over.ExtraCoin(); });
    over.x2CoinBtn = &doubler.gameObject();
    return screen;
}
