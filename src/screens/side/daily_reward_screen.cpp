/*
 * Lays out the reward calendar as a row of day tiles with a claim button and a waiting text
 * beneath. Build loads the prizes into DailyRewardUI, then stores each tile's parts in the slot
 * for its day. Each tile carries three stacked faces, and DailyRewardUI::Refresh picks among them
 * as the calendar moves on. Claim and close taps go to the same component.
 */
#include "screens/side/daily_reward_screen.h"

#include <string>

#include "gameplay/daily_spec.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/kit/side_screen_frame.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/daily_reward_ui.h"

using platform::Color;
using platform::GameObject;
using platform::Vector2;

namespace {

constexpr Vector2 kTile{176, 250};
constexpr Vector2 kLastTile{236, 250};  // the seventh day pays most and stands out
constexpr float kGap = 18.0f;

// One background for the tile, centred and as large as the tile itself, so swapping faces does not
// move anything.
GameObject& Face(UiBuilder& ui, GameObject& tile, const char* name, const char* picture,
                 Vector2 size) {
    GameObject& face = ui.Node(name, tile, {0.5f, 0.5f}, {0, 0}, size);
    ui.Box(face, picture).raycastTarget = false;
    return face;
}

DailyRewardUI::Tile DayTile(UiBuilder& ui, GameObject& row, int day, float x) {
    const bool last = day == DailyReward::kDays;
    const Vector2 size = last ? kLastTile : kTile;
    // The tile is placed by its left edge, so x can run along the row even though the last tile is
    // wider.
    GameObject& tile =
        ui.Node("Day" + std::to_string(day), row, {0, 0.5f}, {x, 0}, size, {0, 0.5f});
    DailyRewardUI::Tile parts;
    // The faces are created before the label, icon, amount and tick, which keeps them behind those
    // parts.
    parts.plain =
        &Face(ui, tile, "Plain", last ? "ui/button_purple.png" : "ui/button_blue.png", size);
    parts.today = &Face(ui, tile, "Today", "ui/button_gold.png", size);
    parts.taken = &Face(ui, tile, "Taken", "ui/button_slate.png", size);
    GameObject& label = ui.Node("Label", tile, {0.5f, 1}, {0, -36}, {size.x - 20, 50});
    ui.Label(label, std::to_string(day) + ". GÜN", 34, true, Color::white());
    const float coin = last ? 104.0f : 78.0f;
    GameObject& icon = ui.Node("Coin", tile, {0.5f, 0.5f}, {0, 4}, {coin, coin});
    ui.Picture(icon, last ? "icons/gift.png" : UiBuilder::kCoinIcon).raycastTarget = false;
    GameObject& amount = ui.Node("Amount", tile, {0.5f, 0}, {0, 46}, {size.x - 16, 56});
    parts.amount = &ui.Label(amount, "0", 40, true, UiBuilder::kGold);
    // The amount is gold and so is the face of a waiting day; the dark outline keeps the digits
    // apart from it.
    parts.amount->outlineColor = Color::FromHex(0x10131f, 0.9f);
    parts.amount->outlineWidth = 3.0f;
    GameObject& tick = ui.Node("Tick", tile, {1, 1}, {-30, -30}, {72, 72});
    ui.Picture(tick, "icons/check.png").raycastTarget = false;
    parts.tick = &tick;
    return parts;
}

}  // namespace

GameObject& DailyRewardScreen::Build(UiBuilder& ui, GameObject& canvas) {
    auto frame = SideScreenFrame::Build(ui, canvas, "Daily", "GÜNLÜK ÖDÜL", {1560, 820});
    GameObject& panel = *frame.panel;
    auto& daily = frame.screen->AddComponent<DailyRewardUI>();
    // The tile amounts and the claim both read this list, so the figure shown and the figure paid
    // come from the same load.
    daily.prizes = DailySpec::Load().prizes;
    SideScreenFrame::Body(ui, panel,
                          "Her gün gel, ödülün büyüsün! Bir gün kaçırırsan takvim baştan başlar.",
                          {0, 250}, {1300, 60}, 36);
    // Six ordinary tiles with their gaps plus the wide one: 6 * (176 + 18) + 236 = 1400, inside a
    // panel 1560 wide. The 6 is the number of days before the last, so it has to follow any change
    // to kDays.
    const float width = 6 * (kTile.x + kGap) + kLastTile.x;
    GameObject& row = ui.Node("Calendar", panel, {0.5f, 0.5f}, {0, 40}, {width, kLastTile.y});
    float x = 0.0f;
    for (int day = 1; day <= DailyReward::kDays; ++day) {
        // Days count from 1 and tiles from 0. Day 1 starts at x = 0, day 2 at 194 and day 7 at
        // 1164, where its 236 units end exactly at the row's width of 1400.
        daily.tiles[static_cast<size_t>(day - 1)] = DayTile(ui, row, day, x);
        x += kTile.x + kGap;
    }
    auto& claim = ui.IconBigButton(panel, "Claim", "AL", UiBuilder::kCoinIcon,
                                   "ui/button_green.png", {0.5f, 0}, {0, 110}, {440, 140}, 64);
    claim.onClick.AddListener([&daily] { daily.Claim(); });
    // Refresh shows this button only while a prize waits.
    daily.claim = &claim.gameObject();
    GameObject& wait = ui.Node("Wait", panel, {0.5f, 0.5f}, {0, -150}, {1300, 70});
    daily.wait = &ui.Label(wait, "", 40, true, UiBuilder::kCream);
    SideScreenFrame::CloseButton(ui, panel).onClick.AddListener([&daily] { daily.Close(); });
    return *frame.screen;
}
