#pragma once

#include <filesystem>
#include <vector>

namespace soundgen {

/// Writes mono 16-bit PCM WAV files.
class WavWriter {
  public:
    static constexpr int kSampleRate = 44100;

    /// Samples are -1..1; values beyond are clipped. Throws when the file cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples);
};

}  // namespace soundgen
