/*
 * Chooses a data directory, starts one headless engine on it and plays one of three things: the
 * distance ladder, the economy player, or a series of runs on one map. The ladder is tested first
 * and wins over the economy, and both return before map, car and level are looked at. The ad
 * network and the clock go in before the game starts, and consent and the rating prompt are
 * answered before anything is driven.
 */
#include "sim_runner.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "distance_ladder.h"
#include "economy_player.h"
#include "gameplay/car_manager.h"
#include "platform/core/engine.h"
#include "platform/core/headless_backend.h"
#include "platform/core/paths.h"
#include "shifted_clock_device.h"
#include "sim_run.h"
#include "sim_steps.h"

int SimRunner::Run(const CommandLine& options) {
    // The ladder stores upgrade levels as it goes: without a data dir of its own it plays in a
    // scratch one and leaves the player's progress alone.
    const bool scratch = options.ladder && options.dataDir.empty();
    // The process id keeps ladders running side by side out of each other's directories.
    const std::filesystem::path scratchDir =
        std::filesystem::temp_directory_path() / ("dorvela-ladder-" + std::to_string(::getpid()));
    if (scratch) std::filesystem::remove_all(scratchDir);
    // The engine is local to the inner call, so it is gone before the scratch directory is
    // removed.
    const int code =
        Run(options, scratch                   ? scratchDir
                     : options.dataDir.empty() ? platform::Paths::DefaultDataDir()
                                               : std::filesystem::path(options.dataDir));
    // With an error code a failed clean-up does not throw, and the run's own exit code still goes
    // back.
    std::error_code ignored;
    if (scratch) std::filesystem::remove_all(scratchDir, ignored);
    return code;
}

int SimRunner::Run(const CommandLine& options, const std::filesystem::path& dataDir) {
    platform::EngineOptions engineOptions;
    engineOptions.dataDir = dataDir;
    engineOptions.cacheDir = platform::Paths::DefaultCacheDir();
    engineOptions.seed = options.seed;
    platform::Engine engine(engineOptions, std::make_unique<platform::HeadlessBackend>());
    SimSteps::UseGameClockAds(engine);
    // A player who comes back daily needs a clock the sim can move on.
    ShiftedClockDevice* clock = nullptr;
    if (options.economy > 0 && options.dayHours > 0.0) {
        auto shifted = std::make_unique<ShiftedClockDevice>(engine);
        // Ownership moves to the engine below; this raw pointer is kept for the daily callback.
        clock = shifted.get();
        engine.SetDevice(std::move(shifted));
    }
    if (!SimSteps::StartGame(engine)) {
        std::fprintf(stderr, "dorvela: the game scene did not start\n");
        return 1;
    }
    SimSteps::AcceptConsent(engine);
    SimSteps::AnswerRatingPrompt(engine);
    SimRun::Options runOptions;
    runOptions.drive = options.drive;
    runOptions.seconds = options.seconds;
    if (options.ladder) {
        DistanceLadder ladder(engine, runOptions);
        ladder.starts = options.runs;
        ladder.Play(stdout);
        return 0;
    }
    if (options.economy > 0) {
        runOptions.doubleCoins = options.doubleCoins;
        EconomyPlayer player(engine, runOptions);
        if (clock) player.ComeBackDaily(options.dayHours, [clock] { clock->SkipDays(1); });
        player.Play(options.economy, stdout);
        return 0;
    }
    Map* map = SimSteps::FindMap(options.map);
    if (!map) {
        std::fprintf(stderr,
                     "dorvela: unknown map '%s' (Adana, Ankara, İstanbul, Erzurum, daily)\n",
                     options.map.c_str());
        return 2;
    }
    const int cars = static_cast<int>(CarManager::instance->carList.size());
    // Negative indexes pass, as -1 means the car on show; with four cars, 3 is the last accepted
    // and 4 is refused.
    if (options.car >= cars) {
        std::fprintf(stderr, "dorvela: car index %d is out of range (0 to %d)\n", options.car,
                     cars - 1);
        return 2;
    }
    // The car has to be on show first, because the level is applied to whichever car is selected.
    if (options.level > 0) {
        SimSteps::ShowCar(engine,
                          options.car < 0 ? CarManager::instance->SelectedCarIndex() : options.car);
        SimSteps::SetUpgradeLevel(options.level);
    }
    for (int run = 0; run < options.runs; ++run) {
        nlohmann::ordered_json report = SimRun(engine, runOptions, *map, options.car).Play();
        std::printf("%s\n", report.dump().c_str());
        // Piped output is buffered, so the flush hands over each report as its run ends.
        std::fflush(stdout);
    }
    return 0;
}
