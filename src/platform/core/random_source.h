#pragma once

#include <cstdint>
#include <random>

namespace platform {

/// The engine's one seedable random engine: every draw in the game comes from here, so two
/// runs with the same seed and input behave the same.
class RandomSource {
  public:
    explicit RandomSource(uint64_t seed) : m_engine(seed) {}
    void Seed(uint64_t seed) { m_engine.seed(seed); }

    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& engine() { return m_engine; }

  private:
    std::mt19937_64 m_engine;
};

/// Static view of the running engine's random source.
class Random {
  public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value();
    static void InitState(uint64_t seed);
};

}  // namespace platform
