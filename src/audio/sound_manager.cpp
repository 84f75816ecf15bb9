/*
 * Keeps three stored volume settings and plays the run's music from a cache of clips. The setters
 * only write the clamped setting; sources keep their old volume until UpdateSourceVolumes reads
 * the settings again and passes them on. Start does that once, so a later change needs its own
 * call.
 */
#include "audio/sound_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/assets.h"
#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"

using platform::Settings;

platform::Ref<SoundManager> SoundManager::instance;

float SoundManager::MusicVolume() {
    return Settings::GetFloat("music", 0.5f);
}
void SoundManager::SetMusicVolume(float value) {
    Settings::SetFloat("music", platform::Mathf::Clamp01(value));
}
float SoundManager::SoundVolume() {
    return Settings::GetFloat("sound", 0.5f);
}
void SoundManager::SetSoundVolume(float value) {
    Settings::SetFloat("sound", platform::Mathf::Clamp01(value));
}
float SoundManager::VehicleVolume() {
    return Settings::GetFloat("vehicle", 1.0f);
}
void SoundManager::SetVehicleVolume(float value) {
    Settings::SetFloat("vehicle", platform::Mathf::Clamp01(value));
}

void SoundManager::Awake() {
    // With two managers, the one that wakes last becomes the instance.
    instance = this;
}

void SoundManager::Start() {
    UpdateSourceVolumes();
}

void SoundManager::UpdateSourceVolumes() {
    const float effects = SoundVolume() * soundVolumeMultiplier;
    for (auto* source :
         {coin.get(), fuel.get(), lowFuel.get(), trick.get(), hardLanding.get(), purchase.get()})
        if (source) source->SetVolume(effects);
    // With music at 0.5 and the multiplier at 0.5, both sources get 0.25.
    const float music = MusicVolume() * musicVolumeMultiplier;
    for (auto* source : {gameMusic.get(), menuMusic.get()})
        if (source) source->SetVolume(music);
    // Every car scales its own sounds by this, so cars made later follow the setting too.
    m_vehicleScale = platform::Mathf::Clamp01(VehicleVolume() * vehicleVolumeMultiplier);
}

void SoundManager::PlayGameMusic(const std::string& track) {
    platform::AudioSource* source = gameMusic.get();
    if (!source) return;
    // The first call must save the source's own clip under the empty name before SetClip can
    // replace it; later calls with an empty track find it here.
    if (m_tracks.empty()) m_tracks[""] = source->clip();
    auto known = m_tracks.find(track);
    if (known == m_tracks.end())
        known =
            m_tracks
                .emplace(track,
                         platform::AudioClip::Load(platform::Assets::AssetPath("sounds/" + track)))
                .first;
    // A track that is already set skips the swap and goes straight to Play.
    if (source->clip() != known->second) {
        source->Stop();
        source->SetClip(known->second);
    }
    source->Play();
}
