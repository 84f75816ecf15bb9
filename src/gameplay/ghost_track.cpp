/*
 * Answers where a run's car was at a given time by blending the two recorded frames around it, and
 * makes coarser copies of a track.
 */
#include "gameplay/ghost_track.h"

#include <algorithm>
#include <cmath>

namespace {

// Plain blending works because angles count on past a full turn: halfway from 350 to 370 is 360.
GhostFrame Between(const GhostFrame& a, const GhostFrame& b, float t, int wheels) {
    GhostFrame f;
    f.position = platform::Vector2::Lerp(a.position, b.position, t);
    f.rotation = a.rotation + (b.rotation - a.rotation) * t;
    for (int i = 0; i < wheels; ++i) {
        const auto w = static_cast<size_t>(i);
        f.wheels[w].position =
            platform::Vector2::Lerp(a.wheels[w].position, b.wheels[w].position, t);
        f.wheels[w].spin = a.wheels[w].spin + (b.wheels[w].spin - a.wheels[w].spin) * t;
    }
    return f;
}

}  // namespace

float GhostTrack::Duration() const {
    return frames.empty() ? 0.0f : FrameSeconds() * static_cast<float>(frames.size() - 1);
}

GhostFrame GhostTrack::At(float seconds) const {
    if (frames.empty()) return {};
    const float at = std::max(seconds, 0.0f) / FrameSeconds();
    // At stride 1, 0.05 s gives 1.25: a quarter of the way from frame 1 to frame 2.
    const auto index = static_cast<size_t>(std::floor(at));
    if (index + 1 >= frames.size()) return frames.back();
    return Between(frames[index], frames[index + 1], at - static_cast<float>(index), wheelCount);
}

GhostTrack GhostTrack::Thinned(int factor) const {
    GhostTrack thin = *this;
    if (factor <= 1 || frames.empty()) return thin;
    thin.frames.clear();
    // The stride grows with the gaps, so At and Duration keep the run's real timing.
    thin.stride = stride * factor;
    for (size_t i = 0; i < frames.size(); i += static_cast<size_t>(factor))
        thin.frames.push_back(frames[i]);
    return thin;
}
