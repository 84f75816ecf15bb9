#include "screens/side/settings_ui.h"

#include "audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/haptics.h"
#include "ui/ui_controller.h"

namespace {

void ApplyVolumes() {
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->UpdateSourceVolumes();
}

void SwapTo(platform::GameObject& self, UIController::Screen UIController::*next) {
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(&self);
        ui->ShowUI(ui->*next);
    }
}

}  // namespace

void SettingsUI::ToggleVibration() {
    Haptics::SetIsOn(!Haptics::IsOn());
    ShowVibration();
    Haptics::Pulse(Haptics::Kind::Purchase);
}

void SettingsUI::ShowVibration() {
    if (vibrationLabel) vibrationLabel->text = Haptics::IsOn() ? kVibrationOn : kVibrationOff;
}

void SettingsUI::LateUpdate() {
    platform::Button* button = vibrationSwitch.get();
    auto* face = button ? dynamic_cast<platform::Image*>(button->targetGraphic.get()) : nullptr;
    if (!face || button->isPressed()) return;
    const Face& wanted = Haptics::IsOn() ? switchOn : switchOff;
    face->sprite = wanted.rest;
    button->pressedSprite.pressed = wanted.pressed;
}

void SettingsUI::Awake() {
    ShowVibration();
    if (music) music->SetValueWithoutNotify(SoundManager::MusicVolume());
    if (sound) sound->SetValueWithoutNotify(SoundManager::SoundVolume());
    if (vehicle) vehicle->SetValueWithoutNotify(SoundManager::VehicleVolume());
}

void SettingsUI::SetMusicVolume(float value) {
    SoundManager::SetMusicVolume(value);
    ApplyVolumes();
}

void SettingsUI::SetSoundVolume(float value) {
    SoundManager::SetSoundVolume(value);
    ApplyVolumes();
}

void SettingsUI::SetVehicleSoundVolume(float value) {
    SoundManager::SetVehicleVolume(value);
    ApplyVolumes();
}

void SettingsUI::Close() {
    SwapTo(gameObject(), &UIController::menu);
}

void SettingsUI::Mission() {
    SwapTo(gameObject(), &UIController::mission);
}
