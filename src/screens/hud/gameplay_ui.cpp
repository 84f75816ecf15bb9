#include "screens/hud/gameplay_ui.h"

#include "customisation/horn_group.h"
#include "customisation/modify_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas_group.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {
Tavrino::CarSystem2D::CarController2D* SelectedDrive() {
    Car* car = CarManager::Selected();
    return car ? car->controller() : nullptr;
}

// The car's horn group: the first sound source under the car would be the engine's, which
// the horn's release (every time the gameplay screen goes) would then silence.
Tavrino::CarSystem2D::HornGroup* Horn() {
    Car* car = CarManager::Selected();
    auto* mods = car ? car->modifyManager() : nullptr;
    return mods ? mods->hornGroup.get() : nullptr;
}
}  // namespace

void GameplayUI::Pause() {
    // A run that has ended shows its game-over screen, never a pause on top of it.
    if (GamePlayManager* game = GamePlayManager::instance.get(); game && !game->isPlaying()) return;
    platform::Time::SetTimeScale(0.0f);
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.gameplay, true);
    ui.ShowUI(ui.pause, true);
}

void GameplayUI::Update() {
    // Esc, and a game that went out of sight, do what the pause button does, and only while the
    // button could be pressed: a pause during the screen's own fade-in would queue behind a fade
    // that the frozen game never ends.
    const auto* group = GetComponent<platform::CanvasGroup>();
    if (group && !group->acceptsInput) return;
    GamePlayManager* run = GamePlayManager::instance.get();
    const bool away = run && run->TakeAwayPause();
    if (platform::InputSystem::BackPressed() || away) Pause();
}

void GameplayUI::GasUp(int value) {
    auto* drive = SelectedDrive();
    if (!drive) return;
    float wheel = drive->WheelTorque();
    if ((value == 1 && wheel > 1.0f) || (value == -1 && wheel < -1.0f)) drive->PlayBackfire();
}

void GameplayUI::HornDown() {
    if (auto* horn = Horn()) horn->Sound();
}

void GameplayUI::HornUp() {
    if (auto* horn = Horn()) horn->Silence();
}
