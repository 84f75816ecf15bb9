/*
 * Runs the pause screen's three ways on and keeps the engine sound in step with the pause.
 * OnEnable pauses the sound and Resume lets it go on, while Garage and Retry hand this screen's
 * object to RunExit.
 */
#include "screens/run/pause_ui.h"

#include "gameplay/car_manager.h"
#include "gameplay/run_exit.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas_group.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {

// Null when no car is selected or it has no controller; callers then skip the sound.
platform::AudioSource* EngineSource() {
    Car* car = CarManager::Selected();
    auto* drive = car ? car->controller() : nullptr;
    return drive ? drive->engineSource() : nullptr;
}

}  // namespace

void PauseUI::OnEnable() {
    if (platform::AudioSource* engine = EngineSource()) engine->Pause();
}

void PauseUI::Update() {
    // Esc does what the resume button does, and only while the button could be pressed.
    const auto* group = GetComponent<platform::CanvasGroup>();
    // A screen without a CanvasGroup counts as ready for input.
    if (platform::InputSystem::BackPressed() && (!group || group->acceptsInput)) Resume();
}

void PauseUI::Resume() {
    UIController* ui = UIController::instance.get();
    // Leaves before the game speed changes, so the course does not start moving under a pause
    // screen that cannot be hidden.
    if (!ui) return;
    platform::Time::SetTimeScale(1.0f);
    ui->ShowUI(ui->gameplay, false);
    ui->HideUI(&gameObject(), false);
    if (platform::AudioSource* engine = EngineSource()) engine->UnPause();
}

void PauseUI::Garage() {
    RunExit::ToGarage(gameObject());
}

void PauseUI::Retry() {
    RunExit::Restart(gameObject());
}
