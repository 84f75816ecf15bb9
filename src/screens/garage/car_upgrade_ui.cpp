/*
 * Shows and sells the next level of three upgrade chains on the selected car. OnEnable takes that
 * car's ModifyManager, and UpdateView passes its groups one by one to ShowRow, which rewrites a
 * row from the group's current state. The three upgrade methods share Buy, which spends the coins,
 * moves the group on by one level and refreshes the rows. The levels live in the groups, not here,
 * so a change to a group shows up only after another UpdateView.
 */
#include "screens/garage/car_upgrade_ui.h"

#include <cmath>
#include <string>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "services/utils.h"
#include "ui/purchase_burst.h"
#include "ui/ready_popups.h"
#include "ui/ui_controller.h"

namespace Tavrino::CarSystem2D {

namespace {

constexpr platform::Color kUnaffordableTint = platform::Color(0.5f, 0.5f, 0.55f, 1.0f);

// The figure each chain changes, and the player's word for it (the row's own name).
float Strength(const Engine& level) {
    return level.maxTorque;
}
float Strength(const Handling& level) {
    return level.value;
}
float Strength(const AirControl& level) {
    return level.rotationTorque;
}
const char* FigureWord(const Engine&) {
    return "hız";
}
const char* FigureWord(const Handling&) {
    return "yol tutuşu";
}
const char* FigureWord(const AirControl&) {
    return "hakimiyet";
}

// Works for any group whose level type has Strength and FigureWord overloads. CurrentIndex counts
// from zero, so the next level as the player counts it is index + 2: at index 1 of five levels the
// text begins "→ 3/5".
template <class Group>
std::string DeltaText(const Group& group) {
    const auto* next = group.Next();
    const int level = group.CurrentIndex();
    // A stored index outside the list has no current element to compare with, so the text stays
    // empty instead of reading past the end.
    if (!next || level < 0 || level >= static_cast<int>(group.elements.size()))
        return std::string();
    return CarUpgradeUI::StepText(level + 2, static_cast<int>(group.elements.size()),
                                  Strength(*group.elements[static_cast<size_t>(level)]),
                                  Strength(*next), FigureWord(*next));
}

template <class Group>
void ShowRow(CarUpgradeUI::UpgradeItem& row, const Group* group) {
    if (!group) return;
    if (row.progress)
        // Widened: a stored level of INT_MAX must not overflow on its way to the label.
        row.progress->text = std::to_string(static_cast<long long>(group->CurrentIndex()) + 1) +
                             "/" + std::to_string(group->elements.size());
    const auto* next = group->Next();
    if (row.price)
        row.price->text = next ? Utils::IntToString(next->price, 0) : CarUpgradeUI::kCompleted;
    if (row.delta) row.delta->text = DeltaText(*group);
    // Empty means either that the balance covers the price or that no level is left; in both cases
    // the badge hides and the button face turns white.
    const std::string missing = next ? CoinManager::MissingText(next->price) : std::string();
    if (row.missing) row.missing->text = missing;
    if (row.missingBadge) row.missingBadge->SetActive(!missing.empty());
    // Just the colour changes. The button still takes presses, so Buy can answer with the
    // not-enough-coins popup.
    if (row.buyFace)
        row.buyFace->color = missing.empty() ? platform::Color::white() : kUnaffordableTint;
}

}  // namespace

// The gain is relative to the present figure: from 200 to 216 it is (216 / 200 - 1) * 100 = 8,
// shown as "+8 %". A present figure of zero or less gives 0 instead of a division by zero, and a
// loss carries its own minus sign.
std::string CarUpgradeUI::StepText(int nextLevel, int levels, float now, float next,
                                   const char* what) {
    const int percent =
        now > 0.0f ? static_cast<int>(std::lround((next / now - 1.0f) * 100.0f)) : 0;
    return "→ " + std::to_string(nextLevel) + "/" + std::to_string(levels) + ": " +
           (percent >= 0 ? "+" : "") + std::to_string(percent) + " % " + what;
}

void CarUpgradeUI::Awake() {
    // Coins can arrive while the screen is up (the free coins of an ad): every row's "eksik"
    // line and dimmed button follow at once.
    WalletNotices::Current().changed.Add(*this, [this](const BalanceChange& change) {
        if (change.currency == Currency::Coin) UpdateView();
    });
}

// Read afresh at every opening, since another car may have been selected meanwhile. With no car
// the manager is null, the rows keep their last texts and the upgrade methods do nothing.
void CarUpgradeUI::OnEnable() {
    Car* car = CarManager::Selected();
    modifyManager = car ? car->modifyManager() : nullptr;
    UpdateView();
}

void CarUpgradeUI::UpdateView() {
    ModifyManager* m = modifyManager.get();
    if (!m) return;
    ShowRow(engine, m->engineGroup.get());
    ShowRow(airControl, m->airControlGroup.get());
    ShowRow(handling, m->handlingGroup.get());
}

template <class Group>
void CarUpgradeUI::Buy(Group* group, const char* message, const char* transaction) {
    if (!group) return;
    const auto* next = group->Next();
    if (!next) return;
    // Spending comes before any change to the group, so a refused payment leaves the level as it
    // was.
    if (!CoinManager::Spend(next->price, transaction)) {
        ReadyPopups::NotEnoughMoney(message);
        return;
    }
    // Worked out before SetCurrentIndex moves the index. The level is marked purchased and made
    // current before ApplyUpgrade runs, and the rows are redrawn last so that they show the new
    // level and the price after it.
    const int level = group->CurrentIndex() + 1;
    group->SetPurchased(level, true);
    group->SetCurrentIndex(level);
    group->ApplyUpgrade();
    UpdateView();
    PurchaseBurst::Celebrate();
}

void CarUpgradeUI::EngineUpgrade() {
    if (ModifyManager* m = modifyManager.get())
        Buy(m->engineGroup.get(), kEngineMessage, CoinTransaction::kEngineUpgraded);
}

void CarUpgradeUI::AirControlUpgrade() {
    if (ModifyManager* m = modifyManager.get())
        Buy(m->airControlGroup.get(), kAirControlMessage, CoinTransaction::kAirControlUpgraded);
}

void CarUpgradeUI::HandlingUpgrade() {
    if (ModifyManager* m = modifyManager.get())
        Buy(m->handlingGroup.get(), kHandlingMessage, CoinTransaction::kHandlingUpgraded);
}

void CarUpgradeUI::Garage() {
    if (!UIController::instance) return;
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.carUpgrade);
    ui.ShowUI(ui.menu);
}

}  // namespace Tavrino::CarSystem2D
