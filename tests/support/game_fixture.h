#pragma once

#include <functional>

#include "gameplay/map_spec.h"
#include "support/engine_fixture.h"

class Map;

/// The real game scene, headless, with its menu up; helpers to play a run the way a player does.
class GameTest : public EngineTest {
  protected:
    GameTest();
    /// Runs `beforeLoad` against the fresh store before scene 1 is built (stored state to start
    /// from).
    explicit GameTest(const std::function<void()>& beforeLoad);

    /// Quits and starts the game again on the same data dir, up to its menu.
    void Restart();

    /// A flat course `length` metres long, with a coin row and a fuel can near the start.
    static MapSpec ShortMap(float length = 120.0f);
    /// Adds `spec` as a map prototype and returns it.
    Map& AddMap(const MapSpec& spec);
    /// Chooses the map and starts the run as the map list does.
    void StartRun(Map& map);
    /// Runs frames until `done` holds or `seconds` of real time have passed; returns `done()`.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30.0);
    /// Holds the gas (-1), the brake (+1) or nothing (0) through the input axis.
    void Pedal(float axis);

  private:
    void LoadGame(const std::function<void()>& beforeLoad);
};
