#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// A sound held in memory: 16-bit PCM, mono or stereo, shared by reference between sources.
class AudioClip {
    struct Token {};

  public:
    AudioClip(Token, std::string name, std::vector<int16_t> samples, int channels, int frequency);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Parses a RIFF/WAVE file of 16-bit PCM with one or two channels; throws
    /// std::runtime_error saying what is wrong with it.
    static std::shared_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name);
    /// Loads a WAV file. Never null: a file that cannot be read or parsed is logged and gives an
    /// empty clip, which plays as silence.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    /// A clip from interleaved samples (generated sounds, tests).
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, int channels,
                                                  int frequency, std::string name);

    const std::string& name() const { return m_name; }
    int channels() const { return m_channels; }
    /// Samples per second.
    int frequency() const { return m_frequency; }
    /// Sample frames (one sample per channel each).
    int samples() const;
    /// Seconds.
    float length() const;
    const std::vector<int16_t>& data() const { return m_samples; }
    /// Distinct for every clip made in this process.
    uint64_t id() const { return m_id; }

  private:
    std::string m_name;
    std::vector<int16_t> m_samples;
    int m_channels;
    int m_frequency;
    uint64_t m_id;
};

}  // namespace platform
