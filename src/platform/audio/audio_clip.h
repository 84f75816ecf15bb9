#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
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
    /// Decodes an Ogg Vorbis stream of one or two channels; throws std::runtime_error saying
    /// what is wrong with it.
    static std::shared_ptr<AudioClip> FromOgg(std::span<const uint8_t> bytes, std::string name);
    /// Loads a WAV or (by its .ogg name) an Ogg Vorbis file. Never null: a file that cannot be read
    /// or parsed is logged and gives an empty clip, which plays as silence.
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
    /// The interleaved samples; a loaded file's are read on the first call (from any thread).
    const std::vector<int16_t>& data() const;
    /// Distinct for every clip made in this process.
    uint64_t id() const { return m_id; }

  private:
    struct Layout {
        int channels = 0;
        int frequency = 0;
        size_t dataOffset = 0;
        size_t dataBytes = 0;
        size_t frames = 0;
        bool vorbis = false;  // the whole file is one Ogg Vorbis stream
    };
    /// Where a WAVE file's samples lie, from its first bytes (`head`) and its size.
    static Layout ReadLayout(std::span<const uint8_t> head, size_t fileSize);
    static Layout ReadFileLayout(const std::filesystem::path& file);
    static std::vector<int16_t> Samples(std::span<const uint8_t> data, int channels);

    std::string m_name;
    mutable std::vector<int16_t> m_samples;
    mutable std::once_flag m_decodeOnce;
    mutable std::filesystem::path m_file;  // a loaded file's, until its samples are read
    mutable Layout m_layout;
    int m_channels;
    int m_frequency;
    uint64_t m_id;
};

}  // namespace platform
