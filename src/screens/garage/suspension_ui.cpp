/*
 * Lets the player try ride heights on the selected car, then pay to keep them or leave without
 * them. Enabling loads the sliders from the car's two suspensions; later slider changes write
 * straight to the suspension and bring up the apply button. Applying spends the coins first and
 * saves both ends after, and closing resets both. The car is looked up afresh for each action, so
 * no pointer to it is kept between events.
 */
#include "screens/garage/suspension_ui.h"

#include "customisation/modify_manager.h"
#include "customisation/suspension_group.h"
#include "economy/coin_manager.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/garage/modify_ui.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "services/utils.h"
#include "ui/ready_popups.h"
#include "vehicle/suspension.h"

namespace Tavrino::CarSystem2D {

namespace {

void SetUp(platform::Slider* slider, const Suspension* suspension) {
    if (!slider || !suspension) return;
    // The limits go in before the value, so the height is set against this car's range and not the
    // one the slider had before.
    slider->SetMinValue(suspension->minHeight);
    slider->SetMaxValue(suspension->maxHeight);
    slider->SetValue(suspension->height);
}

// A height on trial: the wheel moves, nothing is stored.
void Try(Suspension* suspension, float height) {
    if (!suspension) return;
    suspension->height = height;
    suspension->UpdateSuspension();
}

void Undo(Suspension* suspension) {
    if (!suspension) return;
    suspension->Reset();
    suspension->UpdateSuspension();
}

}  // namespace

ModifyManager* SuspensionUI::Mods() const {
    Car* car = CarManager::Selected();
    return car ? car->modifyManager() : nullptr;
}

void SuspensionUI::ShowApply(bool visible) {
    if (apply) apply->gameObject().SetActive(visible);
}

void SuspensionUI::OnEnable() {
    ShowApply(false);
    // Dropped again on each enable: a change raised while SetUp fills the sliders would otherwise
    // write to the car and bring up the apply button before the player touched anything.
    activated = false;
    ModifyManager* mods = Mods();
    if (!mods) return;
    if (priceText && mods->suspensionGroup)
        priceText->text = Utils::IntToString(mods->suspensionGroup->settingPrice, 0);
    SetUp(frontHeight.get(), mods->frontSuspension.get());
    SetUp(rearHeight.get(), mods->rearSuspension.get());
    activated = true;
}

void SuspensionUI::SetFrontSuspensionHeight(float height) {
    if (!activated) return;
    if (ModifyManager* mods = Mods()) Try(mods->frontSuspension.get(), height);
    ShowApply(true);
}

void SuspensionUI::SetRearSuspensionHeight(float height) {
    if (!activated) return;
    if (ModifyManager* mods = Mods()) Try(mods->rearSuspension.get(), height);
    ShowApply(true);
}

// Unlike the heights, damping passes on without the `activated` check and does not bring up the
// apply button.
void SuspensionUI::SetFrontSuspensionDamping(float damping) {
    if (ModifyManager* mods = Mods(); mods && mods->frontSuspension)
        mods->frontSuspension->SetDamping(damping);
}

void SuspensionUI::SetReadSuspensionDamping(float damping) {
    if (ModifyManager* mods = Mods(); mods && mods->rearSuspension)
        mods->rearSuspension->SetDamping(damping);
}

void SuspensionUI::ApplySuspension() {
    ModifyManager* mods = Mods();
    if (!mods || !mods->suspensionGroup) return;
    const int price = mods->suspensionGroup->settingPrice;
    // One price covers both ends, even if only one was moved. A refused payment returns before
    // either save, with the heights on trial still on the car and the apply button still up.
    if (!CoinManager::Spend(price, CoinTransaction::kSuspensionPurchased)) {
        ReadyPopups::NotEnoughMoney(kNotEnoughMoney);
        return;
    }
    if (mods->frontSuspension) mods->frontSuspension->Save();
    if (mods->rearSuspension) mods->rearSuspension->Save();
    ShowApply(false);
}

void SuspensionUI::Close() {
    ModifyUI::BackToHub(gameObject());
    if (ModifyManager* mods = Mods()) {
        Undo(mods->frontSuspension.get());
        Undo(mods->rearSuspension.get());
    }
}

}  // namespace Tavrino::CarSystem2D
