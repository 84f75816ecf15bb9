/*
 * Times a headless engine frame over 1,000 trivial components, a store write and a store read.
 * Setup stays outside the timed loops. The two store benchmarks share one path per process, so
 * each deletes its directory when done and the next starts empty.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/store/settings_store.h"

namespace {

class Spinner : public platform::Component {
  public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

// An empty headless frame: 1,000 objects with an Update and nothing else.
void BM_HeadlessFrame1000Updates(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < 1000; ++i) engine.scene().CreateObject("spinner").AddComponent<Spinner>();
    // An untimed frame first, so one-time work for the new objects stays out of the result.
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    // Counts updates rather than frames: a 50 µs frame reads as 20 million items per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_HeadlessFrame1000Updates);

std::filesystem::path BenchStorePath() {
    auto dir =
        std::filesystem::temp_directory_path() / ("dorvela-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / "settings.db";
}

// One durable write: its own committed transaction in the WAL.
void BM_StoreSetInt(benchmark::State& state) {
    auto path = BenchStorePath();
    {
        // The block ends the store's scope before its directory is deleted.
        auto store = platform::SettingsStore::Open(path);
        int value = 0;
        for (auto _ : state) store->SetInt("coin", ++value);
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_StoreSetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_StoreGetInt(benchmark::State& state) {
    auto path = BenchStorePath();
    {
        auto store = platform::SettingsStore::Open(path);
        // Stored first so the reads find a value instead of the default.
        store->SetInt("coin", 1234);
        for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("coin", 0));
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_StoreGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
