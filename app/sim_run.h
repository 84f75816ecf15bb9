#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "autopilot.h"
#include "flip_pilot.h"
#include "platform/core/vector2.h"

namespace platform {
class Engine;
}
class Map;

/// One run played headless through the real game flow: the map chosen as the map list does,
/// the loading pauses, the on-screen pedals pressed as a player would, and back to the garage
/// through the game-over screen (or the pause screen after a timeout).
class SimRun {
  public:
    struct Options {
        std::string drive = "auto";  // gas, brake, idle, auto or flip
        double seconds = 1800.0;     // game time before the run counts as a timeout
        bool doubleCoins = false;    // take the game-over screen's double-coins reward when offered
        int startDelayFrames = 0;    // frames with the pedals untouched once the run is set up
    };

    /// `carIndex` -1 drives the car the garage shows.
    SimRun(platform::Engine& engine, const Options& options, Map& map, int carIndex);

    /// Plays the run and returns its report: map, car, distance, coins_earned (the doubling
    /// included), doubled, fuel_cans, flips (full flips landed), end (finish, flipped, fuel or
    /// timeout), game_seconds,
    /// frames, course_length, wall_seconds.
    nlohmann::ordered_json Play();

  private:
    void BringCarToGarage();
    void Drive();
    float FinishX() const;
    int FlipsLanded() const;
    float CourseLength() const;
    std::string EndReason() const;
    void AwaitRewardedAd();
    bool TakeDoubleCoins();
    void LeaveForGarage(bool ended);
    void HoldPedal(float axis);
    float RoadAngle(float x, float y) const;
    float HeightAboveRoad(platform::Vector2 at) const;

    platform::Engine& m_engine;
    const Options& m_options;
    Map& m_map;
    int m_carIndex;
    Autopilot m_autopilot;
    FlipPilot m_flipPilot;
};
