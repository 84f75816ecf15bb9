/*
 * Handles the gameplay screen's pause, horn and pedal release by passing each on to the selected
 * car or the UI controller. The car is looked up anew on every call, so a change of selection
 * needs no notice here. With no manager, car or horn the lookups give null and the action does
 * nothing.
 */
#include "vehicle/gameplay_ui.h"

#include "customisation/horn_group.h"
#include "customisation/modify_manager.h"
#include "gameplay/car_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {
Tavrino::CarSystem2D::CarController2D* SelectedDrive() {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    return car ? car->controller() : nullptr;
}

platform::AudioSource* HornSource() {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    auto* mods = car ? car->modifyManager() : nullptr;
    auto* horn = mods ? mods->hornGroup.get() : nullptr;
    return horn ? horn->source() : nullptr;
}
}  // namespace

// Precondition: UIController::instance is set.
void GameplayUI::Pause() {
    platform::Time::SetTimeScale(0.0f);
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.gameplay, true);
    ui.ShowUI(ui.pause, true);
}

void GameplayUI::GasUp(int value) {
    auto* drive = SelectedDrive();
    if (!drive) return;
    float wheel = drive->WheelTorque();
    // Pops only if the wheel turns the way the released pedal drives it: gas (-1) needs a spin
    // below -1, the brake pedal (+1) in reverse a spin above 1. PlayBackfire then applies its own
    // chance and near-cap test.
    if ((value == 1 && wheel > 1.0f) || (value == -1 && wheel < -1.0f)) drive->PlayBackfire();
}

void GameplayUI::HornDown() {
    if (auto* horn = HornSource()) horn->Play();
}

void GameplayUI::HornUp() {
    if (auto* horn = HornSource()) horn->Stop();
}
