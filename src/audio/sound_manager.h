#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

/// The player's three volumes (music, effects, vehicle), stored, and applied to the game's
/// sound sources: pickups and the two music tracks; every car scales its engine and backfire by
/// `VehicleVolumeScale()` itself.
class SoundManager : public platform::Component {
  public:
    static platform::Ref<SoundManager> instance;

    platform::Ref<platform::AudioSource> coin;
    platform::Ref<platform::AudioSource> fuel;
    /// Plays once when the tank falls to a quarter.
    platform::Ref<platform::AudioSource> lowFuel;
    /// Plays when a trick or a distance milestone pays.
    platform::Ref<platform::AudioSource> trick;
    /// The car slamming down after a long fall.
    platform::Ref<platform::AudioSource> hardLanding;
    /// Something bought in the garage.
    platform::Ref<platform::AudioSource> purchase;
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
    /// Starts the run's music: `track` (a file under sounds/, read the first time it is asked
    /// for) or, for "", the drive's own that `gameMusic` was made with.
    void PlayGameMusic(const std::string& track);
    /// The player's vehicle volume times the multiplier, 0..1, as of the last
    /// UpdateSourceVolumes (1 while no SoundManager lives); cars read it every frame.
    static float VehicleVolumeScale() { return instance ? instance->m_vehicleScale : 1.0f; }

    void Awake() override;
    void Start() override;

  private:
    float m_vehicleScale = 1.0f;
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> m_tracks;
};
