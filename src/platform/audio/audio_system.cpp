/*
 * Owns the OpenAL device and context, hands out source and buffer names, and drives the playheads
 * of silent sources. m_device decides between the two modes: when it is null, CreateSource and
 * BufferFor return 0 and OnFrameStart advances the registered sources itself. Buffers are made on
 * a clip's first use, shared by clip id, and swept once their clip has expired.
 */
#include "platform/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

struct AudioSystem::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

AudioSystem::AudioSystem(Engine& engine) : m_engine(engine) {
    if (engine.backend().IsHeadless() && !std::getenv("ALSOFT_CONF")) {
        Log::Info("audio: headless run, sound sources are silent");
        return;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // Any of the three steps can fail, so whatever was already opened is given back here and
    // m_device stays null, which selects silent mode.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        Log::Warning("audio: no sound device could be opened, sound sources are silent");
        return;
    }
    m_device = std::make_unique<Device>(Device{device, context});
    // Sound in this game is not placed in space: every source plays at the listener.
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    Log::Info(std::string("audio: playing through ") + alcGetString(device, ALC_DEVICE_SPECIFIER));
}

AudioSystem::~AudioSystem() {
    if (!m_device) return;
    // AL calls need a current context, so sources and buffers come first. The context is then made
    // non-current before it is destroyed, and the device goes last because it cannot close while
    // it still has a context.
    for (AudioSource* source : m_sources) source->Stop();
    for (auto& [id, buffer] : m_buffers) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_device->context);
    alcCloseDevice(m_device->device);
}

AudioSystem& AudioSystem::Current() {
    return Engine::Current().Module<AudioSystem>();
}

bool AudioSystem::hasDevice() const {
    return m_device != nullptr;
}

void AudioSystem::OnApplicationPause(bool paused) {
    m_muted = paused;
    // Listener gain scales the whole mix, so each source keeps its own volume and playback goes on
    // unheard.
    if (m_device) alListenerf(AL_GAIN, paused ? 0.0f : 1.0f);
}

void AudioSystem::OnFrameStart() {
    if (m_device) return;
    float seconds = m_engine.time().unscaledDeltaTime;
    for (size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->Advance(seconds);
}

uint32_t AudioSystem::CreateSource() {
    if (!m_device) return 0;
    ALuint source = 0;
    // Reading the error clears one left by an earlier call, so the check below reports on
    // alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Relative to the listener at offset zero, the source stays at the listener wherever that is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return source;
}

void AudioSystem::DestroySource(uint32_t source) {
    if (!m_device || source == 0) return;
    ALuint name = source;
    alSourceStop(name);
    // A buffer still attached to a source cannot be deleted, so it is detached for SweepBuffers to
    // free later.
    alSourcei(name, AL_BUFFER, 0);
    alDeleteSources(1, &name);
}

uint32_t AudioSystem::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!m_device || !clip || clip->data().empty()) return 0;
    if (auto it = m_buffers.find(clip->id()); it != m_buffers.end()) return it->second.name;
    // Sweeping only on a cache miss keeps repeated plays of a loaded clip down to one map lookup.
    SweepBuffers();
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL wants the size in bytes: 1000 samples of 16 bits are passed as 2000.
    alBufferData(buffer, format, clip->data().data(),
                 static_cast<ALsizei>(clip->data().size() * sizeof(int16_t)), clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("audio: cannot load clip '" + clip->name() + "'");
        return 0;
    }
    // The map holds the clip weakly, so caching its buffer does not keep the clip alive.
    m_buffers[clip->id()] = Buffer{clip, buffer};
    return buffer;
}

void AudioSystem::SweepBuffers() {
    // A clip nobody holds any more is on no source either (sources hold their clip).
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.name);
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioSystem::Register(AudioSource& source) {
    m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    // OnFrameStart calls through these raw pointers, so a source must be removed before it dies.
    std::erase(m_sources, &source);
}

}  // namespace platform
