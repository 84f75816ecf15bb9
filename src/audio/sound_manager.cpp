#include "audio/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"

using platform::Settings;

platform::Ref<SoundManager> SoundManager::instance;

float SoundManager::MusicVolume() { return Settings::GetFloat("music", 0.5f); }
void SoundManager::SetMusicVolume(float value) { Settings::SetFloat("music", platform::Mathf::Clamp01(value)); }
float SoundManager::SoundVolume() { return Settings::GetFloat("sound", 0.5f); }
void SoundManager::SetSoundVolume(float value) { Settings::SetFloat("sound", platform::Mathf::Clamp01(value)); }
float SoundManager::VehicleVolume() { return Settings::GetFloat("vehicle", 1.0f); }
void SoundManager::SetVehicleVolume(float value) { Settings::SetFloat("vehicle", platform::Mathf::Clamp01(value)); }

void SoundManager::Awake() { instance = this; }

void SoundManager::Start() { UpdateSourceVolumes(); }

void SoundManager::OnDestroy() {
    if (instance == this) instance.reset();
}

void SoundManager::UpdateSourceVolumes() {
    const float effects = SoundVolume() * soundVolumeMultiplier;
    for (auto* source : {coin.get(), fuel.get()})
        if (source) source->SetVolume(effects);
    const float music = MusicVolume() * musicVolumeMultiplier;
    for (auto* source : {gameMusic.get(), menuMusic.get()})
        if (source) source->SetVolume(music);
    ApplyVehicleVolume();
}

void SoundManager::RegisterVehicleSources(platform::Ref<platform::AudioSource> engine,
                                          platform::Ref<platform::AudioSource> backfire) {
    m_vehicleEngine = engine;
    m_vehicleBackfire = backfire;
}

void SoundManager::ApplyVehicleVolume() {
    const float vehicle = VehicleVolume() * vehicleVolumeMultiplier;
    for (auto* source : {m_vehicleEngine.get(), m_vehicleBackfire.get()})
        if (source) source->SetVolume(vehicle);
}
