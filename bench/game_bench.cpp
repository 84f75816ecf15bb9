/*
 * Times headless frames of the real game through a RunningGame and its engine. One benchmark
 * reports the cost of a single frame during a run, the other how many simulated seconds pass per
 * wall second.
 */
#include <benchmark/benchmark.h>

#include <chrono>

#include "running_game.h"

namespace {

void BM_HeadlessFrameOfARun(benchmark::State& state) {
    RunningGame game;
    for (int i = 0; i < 120; ++i) game.engine().RunFrame();  // under way
    for (auto _ : state) {
        game.engine().RunFrame();
        // A run that has ended is restarted with the clock paused, so the restart's frames are not
        // counted.
        if (!game.playing()) {
            state.PauseTiming();
            game.KeepPlaying();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_HeadlessFrameOfARun);

// A whole run on Adana with the gas held, as simulated seconds per wall second.
void BM_SimulatedRun(benchmark::State& state) {
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        RunningGame game;
        const double start = game.engine().time().time;
        auto began = std::chrono::steady_clock::now();
        // The cap of 36,000 frames ends the loop even if the run does not.
        for (int i = 0; i < 60 * 600 && game.playing(); ++i) game.engine().RunFrame();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        simulated += game.engine().time().time - start;
    }
    state.counters["sim_speedup"] = wall > 0.0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_SimulatedRun)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
