#include "screens/garage/car_upgrade_ui.h"

#include <string>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "economy/coin_manager.h"
#include "platform/ui/text.h"
#include "common/analytics.h"
#include "common/utils.h"
#include "ui/ready_popups.h"
#include "ui/ui_controller.h"

namespace Tavrino::CarSystem2D {

namespace {

template <class Group>
void ShowRow(CarUpgradeUI::UpgradeItem& row, const Group* group) {
    if (!group) return;
    if (row.progress)
        // Widened: a stored level of INT_MAX must not overflow on its way to the label.
        row.progress->text = std::to_string(static_cast<long long>(group->CurrentIndex()) + 1) + "/" +
                             std::to_string(group->elements.size());
    if (row.price) {
        const auto* next = group->Next();
        row.price->text = next ? Utils::IntToString(next->price, 0) : CarUpgradeUI::kCompleted;
    }
}

}  // namespace

void CarUpgradeUI::OnEnable() {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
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
void CarUpgradeUI::Buy(Group* group, const char* message, void (*report)(int price)) {
    if (!group) return;
    const auto* next = group->Next();
    if (!next) return;
    const int price = next->price;
    const int coins = CoinManager::AMOUNT();
    if (coins < price) {
        ReadyPopups::NotEnoughMoney(message);
        return;
    }
    CoinManager::SetAMOUNT(coins - price);
    report(price);
    const int level = group->CurrentIndex() + 1;
    group->SetPurchased(level, true);
    group->SetCurrentIndex(level);
    group->ApplyUpgrade();
    UpdateView();
}

void CarUpgradeUI::EngineUpgrade() {
    if (ModifyManager* m = modifyManager.get())
        Buy(m->engineGroup.get(), kEngineMessage, &Analytics::LogUpgradeEngine);
}

void CarUpgradeUI::AirControlUpgrade() {
    if (ModifyManager* m = modifyManager.get())
        Buy(m->airControlGroup.get(), kAirControlMessage, &Analytics::LogUpgradeAirControl);
}

void CarUpgradeUI::HandlingUpgrade() {
    if (ModifyManager* m = modifyManager.get())
        Buy(m->handlingGroup.get(), kHandlingMessage, &Analytics::LogUpgradeHandling);
}

void CarUpgradeUI::Garage() {
    if (!UIController::instance) return;
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.carUpgrade);
    ui.ShowUI(ui.menu);
}

}  // namespace Tavrino::CarSystem2D
