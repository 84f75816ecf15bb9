// What reporting an analytics event costs the game's thread: the local JSON-lines file alone
// (the anchor) against the file plus the upload outbox. The upload itself runs on its own
// thread and never shows here.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_service.h"
#include "platform/core/engine.h"

namespace {

std::filesystem::path BenchDataDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("dorvela-analytics-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

platform::AnalyticsEvent GameOver() {
    return platform::AnalyticsEvent::Custom("game_over")
        .Add("map", "Adana")
        .Add("car", "Serçe")
        .Add("distance", 1513)
        .Add("earned_coin", 228);
}

// Seconds per event reported through a fresh service in a fresh data dir.
double SecondsPerEvent(bool upload, int events) {
    const auto dir = BenchDataDir();
    double seconds = 0;
    {
        platform::EngineOptions options;
        options.dataDir = dir;
        platform::Engine engine(options);
        auto& analytics = engine.Module<platform::AnalyticsService>();
        if (upload) {
            platform::AnalyticsUploadSettings settings;
            settings.endpoint =
                "http://127.0.0.1:9/";  // nothing answers: batches wait, backing off
            settings.maxOutboxEvents = 1 << 30;
            analytics.StartUpload(settings);
        }
        const platform::AnalyticsEvent event = GameOver();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < events; ++i) analytics.LogEvent(event);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                  events;
    }
    std::filesystem::remove_all(dir);
    return seconds;
}

// One event through the file and the outbox, as a ratio against the file alone in the same run.
void BM_AnalyticsEventWithOutbox(benchmark::State& state) {
    double withOutbox = 0, fileOnly = 0;
    for (auto _ : state) {
        withOutbox = SecondsPerEvent(true, 2000);
        fileOnly = SecondsPerEvent(false, 2000);
    }
    state.counters["outbox_us_per_event"] = withOutbox * 1e6;
    state.counters["file_us_per_event"] = fileOnly * 1e6;
    state.counters["ratio_vs_local_file"] = withOutbox / fileOnly;
}
BENCHMARK(BM_AnalyticsEventWithOutbox)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
