#pragma once

#include <filesystem>
#include <string>

#include "platform/core/engine.h"

/// The real game scene, headless (or drawn off screen), on a real course, as a returning player
/// (the consent given before) sees it: a run under way with the gas held, or the garage menu it
/// starts in.
class RunningGame {
  public:
    struct Options {
        int map = 0;    // index in the map list
        int width = 0;  // > 0: draw every frame off screen at width x height
        int height = 0;
        bool run = true;  // false: stay in the garage menu
    };
    explicit RunningGame(Options options);
    RunningGame() : RunningGame(Options{}) {}
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    platform::Engine& engine() { return m_engine; }
    /// Starts the same course again once a run has ended.
    void KeepPlaying();
    bool playing() const;
    /// How far the car is along the course, in metres.
    float carX() const;

    /// A copy of the game's content in a scratch folder with every course `factor` times as
    /// long; point DORVELA_CONTENT_DIR at it to play them.
    static std::filesystem::path StretchedContent(float factor);

  private:
    static constexpr int kThumb = 7;  // the pointer that holds the gas pedal
    void HoldGasOnceUnderWay();
    template <class F>
    void RunWhile(F busy) {
        for (int i = 0; i < 2000 && busy(); ++i) m_engine.RunFrame();
    }
    platform::Engine m_engine;
};
