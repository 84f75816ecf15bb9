/*
 * Passes the player's changes on to the sound, haptics and ghost settings and shows what those
 * hold. The settings live in those services and not here, so the view is always read back from
 * them. A switch is shown in two parts: its text changes at once in ShowSwitches, its face in
 * LateUpdate, once per frame.
 */
#include "screens/side/settings_ui.h"

#include "audio/sound_manager.h"
#include "gameplay/ghost_store.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/haptics.h"
#include "ui/ui_controller.h"

namespace {

void ApplyVolumes() {
    // A new volume is set before this is called; without a SoundManager instance there are no
    // sources to bring up to date and the call does nothing.
    if (SoundManager* sounds = SoundManager::instance.get()) sounds->UpdateSourceVolumes();
}

// `next` names which UIController member to show, so Close and Mission can share the swap and its
// null check.
void SwapTo(platform::GameObject& self, UIController::Screen UIController::*next) {
    if (UIController* ui = UIController::instance.get()) {
        ui->HideUI(&self);
        ui->ShowUI(ui->*next);
    }
}

}  // namespace

void SettingsUI::ToggleVibration() {
    Haptics::SetIsOn(!Haptics::IsOn());
    ShowSwitches();
    Haptics::Pulse(Haptics::Kind::Purchase);
}

void SettingsUI::ToggleGhost() {
    GhostStore::SetIsOn(!GhostStore::IsOn());
    ShowSwitches();
}

void SettingsUI::ShowSwitches() {
    if (vibrationLabel) vibrationLabel->text = Haptics::IsOn() ? kOn : kOff;
    if (ghostLabel) ghostLabel->text = GhostStore::IsOn() ? kOn : kOff;
}

void SettingsUI::LateUpdate() {
    ShowFace(vibrationSwitch.get(), Haptics::IsOn());
    ShowFace(ghostSwitch.get(), GhostStore::IsOn());
}

void SettingsUI::ShowFace(platform::Button* button, bool on) const {
    auto* face = button ? dynamic_cast<platform::Image*>(button->targetGraphic.get()) : nullptr;
    // A held button is left alone until it is let go. A target graphic that is not an Image gives
    // null above and is passed over too.
    if (!face || button->isPressed()) return;
    const Face& wanted = on ? switchOn : switchOff;
    face->sprite = wanted.rest;
    button->pressedSprite.pressed = wanted.pressed;
}

void SettingsUI::Awake() {
    ShowSwitches();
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
