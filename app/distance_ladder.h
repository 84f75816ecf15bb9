#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "sim_run.h"

namespace platform {
class Engine;
}
class Map;

/// `dorvela sim --ladder`: how far each car gets on each map at each upgrade level (every
/// chain at that level), driven by the careful autopilot, and how far the same stock car gets
/// with the gas held. Upgrade levels are stored as a player's would be, so it plays in a scratch
/// data dir unless given one.
class DistanceLadder {
  public:
    DistanceLadder(platform::Engine& engine, const SimRun::Options& options);

    /// Runs of car `car` (garage index) at upgrade `level` (1: stock) on `map`, driven as
    /// `drive` says, one per start (the pedals first touched 0, 1, 2... frames late, since a
    /// run turns on small things); the report of the run with the median distance.
    nlohmann::ordered_json Drive(Map& map, int car, int level, const std::string& drive);
    /// Runs per cell (odd, at least 1).
    int starts = 3;
    /// The most levels any of the car's upgrade chains has.
    int Levels(int car);
    /// Plays the whole ladder, printing a table per map to `out`.
    void Play(std::FILE* out);

  private:
    void PlayMap(Map& map, std::FILE* out);

    platform::Engine& m_engine;
    SimRun::Options m_options;
};
