#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioSource;
}

/// The player's three volumes (music, effects, vehicle), stored, and applied to the game's
/// sound sources: pickups, the two music tracks and the engine and backfire of the car on view,
/// which registers them.
class SoundManager : public platform::Component {
public:
    static platform::Ref<SoundManager> instance;

    platform::Ref<platform::AudioSource> coin;
    platform::Ref<platform::AudioSource> fuel;
    platform::Ref<platform::AudioSource> gameMusic;
    platform::Ref<platform::AudioSource> menuMusic;
    float musicVolumeMultiplier = 0.5f;
    float soundVolumeMultiplier = 1.0f;
    float vehicleVolumeMultiplier = 1.0f;

    /// 0..1, stored under "music" (0.5 on a fresh install).
    static float MusicVolume();
    static void SetMusicVolume(float value);
    /// 0..1, stored under "sound" (0.5 on a fresh install).
    static float SoundVolume();
    static void SetSoundVolume(float value);
    /// 0..1, stored under "vehicle" (1 on a fresh install).
    static float VehicleVolume();
    static void SetVehicleVolume(float value);

    void UpdateSourceVolumes();
    /// The car just made hands over its engine and backfire; UpdateSourceVolumes gives them the
    /// vehicle volume until another car registers.
    void RegisterVehicleSources(platform::Ref<platform::AudioSource> engine,
                                platform::Ref<platform::AudioSource> backfire);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplyVehicleVolume();

    platform::Ref<platform::AudioSource> m_vehicleEngine;
    platform::Ref<platform::AudioSource> m_vehicleBackfire;
};
