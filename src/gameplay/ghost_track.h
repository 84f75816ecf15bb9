#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/vector2.h"

/// A wheel of a ghost's frame, seen from the car's body: where it sits (metres) and how far it
/// has turned against the body (degrees, counted on past a full turn).
struct GhostWheel {
    platform::Vector2 position;
    float spin = 0.0f;
};

/// Where a run's car was at one moment: its body's place and rotation in the world (degrees,
/// counted on past a full turn, so frames in between never spin the long way round) and its
/// wheels.
struct GhostFrame {
    static constexpr int kMaxWheels = 4;
    platform::Vector2 position;
    float rotation = 0.0f;
    std::array<GhostWheel, kMaxWheels> wheels{};
};

/// The path of one run, from its set-up to where it ended, for a ghost to follow: a frame every
/// FrameSeconds() of game time, the first at the moment the car was put at the start.
class GhostTrack {
  public:
    /// Seconds of game time between recorded frames: 25 a second.
    static constexpr float kStepSeconds = 0.04f;
    /// The longest run a track holds (at its recorded rate), so a run left to idle for hours
    /// cannot fill memory or a file: half an hour.
    static constexpr size_t kMaxFrames = 45000;

    std::string mapID;
    std::string carID;
    /// How far the run got, in whole metres.
    int distance = 0;
    int wheelCount = 0;
    /// Recorded frames between two kept ones: 1 as recorded, 2 or more in a link made shorter.
    int stride = 1;
    std::vector<GhostFrame> frames;

    float FrameSeconds() const { return kStepSeconds * static_cast<float>(stride); }
    /// Seconds from the first frame to the last.
    float Duration() const;
    /// The frame at `seconds` into the run, between the two recorded around it; the first before
    /// the start and the last after the end (the ghost waits where its run ended).
    GhostFrame At(float seconds) const;
    /// Every `factor`-th frame, from the first: frames stay evenly spaced, so the track may end
    /// up to a new step before the run did.
    GhostTrack Thinned(int factor) const;
};
