/*
 * Plays one clip for a game object, either through an OpenAL source or, while m_source is 0, as a
 * silent playhead kept in m_state and m_time that AudioSystem moves on through Advance. The
 * setters store their values whether or not a source exists, and Awake passes the stored ones on
 * once it has created one. With a source, OpenAL holds the real position, and SyncState brings
 * m_state up to date when the clip has run out.
 */
#include "platform/audio/audio_source.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_source) alSourcef(m_source, AL_GAIN, m_volume);
}

void AudioSource::SetPitch(float pitch) {
    m_pitch = pitch;
    if (m_source) alSourcef(m_source, AL_PITCH, std::max(0.0f, pitch));
}

void AudioSource::SetLoop(bool loop) {
    m_loop = loop;
    if (m_source) alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::SyncState() const {
    // With a device, OpenAL knows when a clip has run out.
    if (!m_source || m_state != State::Playing) return;
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) m_state = State::Stopped;
}

bool AudioSource::isPlaying() const {
    SyncState();
    return m_state == State::Playing;
}

float AudioSource::time() const {
    if (!m_source) return m_time;
    ALfloat seconds = 0.0f;
    alGetSourcef(m_source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::Play() {
    if (!m_clip || !isActiveAndEnabled()) return;
    m_state = State::Playing;
    m_time = 0.0f;
    if (!m_source) return;
    // OpenAL refuses a new buffer on a source that is playing or paused, so it has to be stopped
    // before AL_BUFFER is set.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_system->BufferFor(m_clip)));
    alSourcePlay(m_source);
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_time = 0.0f;
    if (m_source) alSourceStop(m_source);
}

void AudioSource::Pause() {
    // Asking isPlaying first syncs the state, so a clip that has just run out is not marked Paused
    // and then started again by UnPause.
    if (!isPlaying()) return;
    m_state = State::Paused;
    if (m_source) alSourcePause(m_source);
}

void AudioSource::UnPause() {
    if (m_state != State::Paused) return;
    m_state = State::Playing;
    if (m_source) alSourcePlay(m_source);
}

void AudioSource::Advance(float seconds) {
    if (m_state != State::Playing) return;
    float length = m_clip ? m_clip->length() : 0.0f;
    m_time += seconds * std::max(0.0f, m_pitch);
    if (m_time < length) return;
    // The overshoot is kept so loops do not drift: in a 2 s clip, 1.9 s plus a 0.3 s step gives
    // 2.2 s and wraps to 0.2 s. A zero length takes the other branch, as fmod by zero gives NaN.
    if (m_loop && length > 0.0f) {
        m_time = std::fmod(m_time, length);
    } else {
        m_state = State::Stopped;
        m_time = 0.0f;
    }
}

void AudioSource::Awake() {
    m_system = &gameObject().scene().engine().Module<AudioSystem>();
    m_system->Register(*this);
    m_source = m_system->CreateSource();
    if (!m_source) return;
    alSourcef(m_source, AL_GAIN, m_volume);
    alSourcef(m_source, AL_PITCH, std::max(0.0f, m_pitch));
    alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Release() {
    // Both OnDestroy and the destructor come here; the null m_system set below turns the second
    // call into a no-op.
    if (!m_system) return;
    m_system->DestroySource(m_source);
    m_source = 0;
    m_system->Unregister(*this);
    m_system = nullptr;
}

}  // namespace platform
