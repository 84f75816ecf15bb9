#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "frame_picture.h"
#include "hand_drawn_frame.h"
#include "platform/video/renderer.h"
#include "running_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The share of pixels (percent) where two frames differ by more than a tenth in a channel.
double DifferingPercent(const platform::PixelBuffer& a, const platform::PixelBuffer& b) {
    if (a.data.size() != b.data.size() || a.data.empty()) return 100.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.data.size(); i += 3)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.data[i + c]) - int(b.data[i + c])) > 25) {
                ++differing;
                break;
            }
    return 100.0 * static_cast<double>(differing) / static_cast<double>(a.data.size() / 3);
}

// A whole frame of the real game (update, physics, drawing) in the software renderer off
// screen, against a hand-written SDL program drawing the picture of one of its frames in the
// same run (see HandDrawnFrame). Rounds alternate, so both see the same machine load.
void MeasureAgainstAnchor(benchmark::State& state, RunningGame& game, bool run) {
    game.engine().RunFrame();
    HandDrawnFrame anchor(FramePicture::Capture(game.engine()));
    anchor.Draw();
    const double differing = DifferingPercent(
        game.engine().Module<platform::Renderer>().CaptureScreen(), anchor.Capture());
    double ours = 0.0, bare = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.engine().RunFrame();
        const auto t1 = Clock::now();
        anchor.Draw();
        const auto t2 = Clock::now();
        ours += Seconds(t1 - t0);
        bare += Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t1 - t0));
        if (run && !game.playing()) {
            state.PauseTiming();
            game.KeepPlaying();
            state.ResumeTiming();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = ours / n * 1e3;
    state.counters["sdl_ms"] = bare / n * 1e3;
    state.counters["ratio_frame_vs_sdl"] = bare > 0.0 ? ours / bare : 0.0;
    state.counters["draw_calls"] = game.engine().Module<platform::Renderer>().lastDrawCalls();
    state.counters["sdl_draw_calls"] = anchor.drawCalls();
    // How far the anchor's picture is from the game's frame it was taken from.
    state.counters["anchor_differs_pct"] = differing;
}

// A run on map `range(0)` at range(1) pixels wide (1280x720 or 2400x1080), some way in with the
// gas held.
void BM_DrawnGameplayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(1)), height = width == 1280 ? 720 : 1080;
    RunningGame game({.map = static_cast<int>(state.range(0)), .width = width, .height = height});
    for (int i = 0; i < 240; ++i) game.engine().RunFrame();  // under way, first coins taken
    MeasureAgainstAnchor(state, game, true);
}
BENCHMARK(BM_DrawnGameplayFrame)
    ->ArgNames({"map", "w"})
    ->ArgsProduct({{0, 1, 2, 3}, {1280, 2400}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The garage menu the game starts in.
void BM_DrawnMenuFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    RunningGame game({.width = width, .height = height, .run = false});
    MeasureAgainstAnchor(state, game, false);
}
BENCHMARK(BM_DrawnMenuFrame)
    ->ArgNames({"w", "h"})
    ->Args({1280, 720})
    ->Args({2400, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A drawn minute of play on Adana at 1280x720: the median and 95th percentile frame.
void BM_DrawnMinuteOfPlay(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        RunningGame game({.width = 1280, .height = 720});
        frames.clear();
        for (int i = 0; i < 60 * 60; ++i) {
            const auto t0 = Clock::now();
            game.engine().RunFrame();
            frames.push_back(Seconds(Clock::now() - t0) * 1e3);
            game.KeepPlaying();
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
}
BENCHMARK(BM_DrawnMinuteOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
