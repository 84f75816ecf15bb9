#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine_module.h"

namespace platform {

class AudioClip;
class AudioSource;
class Engine;

/// The engine's sound output over OpenAL Soft. Without a device (no sound card, a CI machine, or
/// a headless run) every source is silent but keeps and reports its whole state: it plays,
/// loops, pauses and ends by real time as it would with a device. One log line says which.
///
/// Headless runs are silent unless an OpenAL Soft configuration is named by ALSOFT_CONF; tests
/// use that to send the mix to OpenAL Soft's wave-file writer.
class AudioSystem : public EngineModule {
  public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The running engine's audio, made on first use.
    static AudioSystem& Current();

    bool hasDevice() const;

    /// Moves the playheads of silent sources on by real frame time.
    void OnFrameStart() override;
    /// Out of sight the whole mix goes quiet (every source keeps its state) until the game is back.
    void OnApplicationPause(bool paused) override;
    /// True while the mix is held quiet for a game out of sight.
    bool muted() const { return m_muted; }

    // Used by AudioSource. Names are OpenAL source and buffer names; 0 when silent.
    uint32_t CreateSource();
    void DestroySource(uint32_t source);
    uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

  private:
    struct Device;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        uint32_t name = 0;
    };
    void SweepBuffers();

    Engine& m_engine;
    std::unique_ptr<Device> m_device;
    std::map<uint64_t, Buffer> m_buffers;
    std::vector<AudioSource*> m_sources;
    bool m_muted = false;
};

}  // namespace platform
