/*
 * Draws bounded numbers from a seedable engine; the static Random calls all reach the current
 * engine's source, so InitState changes the sequence for everyone who draws from it.
 */
#include "platform/core/random_source.h"

#include "platform/core/engine.h"

namespace platform {

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without consuming a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(m_engine);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(m_engine);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Engine::Current().random().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Engine::Current().random().Range(minInclusive, maxInclusive);
}
float Random::Value() {
    return Engine::Current().random().Value();
}
void Random::InitState(uint64_t seed) {
    Engine::Current().random().Seed(seed);
}

}  // namespace platform
