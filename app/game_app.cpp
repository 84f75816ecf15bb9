#include "game_app.h"

#include <cstdio>
#include <random>

#include "ads/ad_managers.h"
#include "platform/core/engine.h"
#include "platform/core/headless_backend.h"
#include "platform/core/paths.h"
#include "platform/video/window_backend.h"
#include "scenes/game_scenes.h"

namespace {

std::unique_ptr<platform::Backend> ChooseBackend(const CommandLine& options) {
    if (options.headless) return std::make_unique<platform::HeadlessBackend>();
    std::string error;
    if (auto window = platform::WindowBackend::Open("DORVELA", 1280, 720, error)) return window;
    std::fprintf(stderr, "dorvela: cannot open a window (%s); running headless instead\n", error.c_str());
    return std::make_unique<platform::HeadlessBackend>();
}

}  // namespace

int GameApp::Run(const CommandLine& options) {
    platform::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir.empty() ? platform::Paths::DefaultDataDir()
                                                      : std::filesystem::path(options.dataDir);
    engineOptions.cacheDir = platform::Paths::DefaultCacheDir();
    auto backend = ChooseBackend(options);
    // Headless runs repeat exactly; a played game gets fresh draws each time.
    if (!backend->IsHeadless()) engineOptions.seed = std::random_device{}();

    platform::Engine engine(engineOptions, std::move(backend));
    GameScenes::Register(engine.sceneLoader());
    Quillon::AdMobIntegration::InitializeAdManagers();  // before the first scene
    engine.sceneLoader().LoadNow(GameScenes::kBoot);
    engine.Run(options.frames);
    return 0;
}
