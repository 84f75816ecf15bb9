#pragma once

#include <memory>

#include "platform/core/component.h"

namespace platform {

class AudioClip;
class AudioSystem;

/// A sound player on an object: clip, volume, pitch, loop, play on creation. Playback runs in
/// real time (game speed does not slow it; pause it explicitly). Disabling the source stops it.
class AudioSource : public Component {
  public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    /// A new clip stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// 0..1 (clamped).
    float volume() const { return m_volume; }
    void SetVolume(float volume);
    /// Playback speed factor; 1 is the clip's own pitch. Negative values play as 0.
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    bool loop() const { return m_loop; }
    void SetLoop(bool loop);
    /// Starts playing whenever the source is enabled (set before it is created).
    bool playOnAwake = true;

    /// Playing and not paused; false once a clip without loop has ended.
    bool isPlaying() const;
    bool isPaused() const { return m_state == State::Paused; }
    /// Seconds into the clip.
    float time() const;

    /// Starts the clip from its beginning (restarts it if it was playing). Does nothing without
    /// a clip or while the source is disabled.
    void Play();
    void Stop();
    /// Holds the playhead; UnPause goes on from there.
    void Pause();
    void UnPause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by AudioSystem for silent sources.
    void Advance(float seconds);

  private:
    enum class State { Stopped, Playing, Paused };
    void Release();
    void SyncState() const;

    AudioSystem* m_system = nullptr;
    uint32_t m_source = 0;
    std::shared_ptr<const AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    mutable State m_state = State::Stopped;
    float m_time = 0.0f;
};

}  // namespace platform
