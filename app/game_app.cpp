#include "game_app.h"

#include "monkey_player.h"
#include "sim_runner.h"
#include "startup_probe.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "ads/ad_managers.h"
#include "platform/core/engine.h"
#include "platform/core/headless_backend.h"
#include "platform/core/main_loop.h"
#include "platform/core/paths.h"
#include "platform/device/incoming_links.h"
#include "platform/ui/ui_system.h"
#include "platform/video/frame_time_overlay.h"
#include "platform/video/image_codec.h"
#include "platform/video/renderer.h"
#include "platform/video/window_backend.h"
#include "scenes/ad_overlay_presenter.h"
#include "scenes/game_scenes.h"
#include "screens/screen_table.h"
#include "shot_showcase.h"
#include "ui/ui_controller.h"

namespace {

// Frames a shot waits for scene 1 and for its screen before giving up.
constexpr int kShotFrameLimit = 1200;

std::unique_ptr<platform::Backend> ChooseBackend(const CommandLine& options) {
    if (options.headless) return std::make_unique<platform::HeadlessBackend>();
    std::string error;
    if (auto window = platform::WindowBackend::Open("DORVELA", 1280, 720, error)) return window;
    std::fprintf(stderr, "dorvela: cannot open a window (%s); running headless instead\n",
                 error.c_str());
    return std::make_unique<platform::HeadlessBackend>();
}

// Runs frames until `done` holds; false if it never did within the limit.
template <class Predicate>
bool RunUntil(platform::Engine& engine, Predicate done) {
    for (int i = 0; i < kShotFrameLimit; ++i) {
        if (done()) return true;
        if (!engine.RunFrame()) return false;
    }
    return done();
}

// A fresh data dir brings the consent screen up in place of the menu; a shot of any other
// screen shows the game as a player who has accepted sees it.
void PutConsentAway(platform::Engine& engine, const std::string& show) {
    UIController& ui = *UIController::instance;
    if (show == "gpdr" || !ui.gpdr) return;
    RunUntil(engine, [&ui] { return ui.queue.empty(); });
    if (!ui.gpdr->activeSelf()) return;
    ui.gpdr->SetActive(false);
    ui.ShowUI(ui.menu, true);
}

}  // namespace

int GameApp::Run(const CommandLine& options) {
    if (options.command == CommandLine::Command::Shot) return RunShot(options);
    if (options.command == CommandLine::Command::Sim && options.monkeyHours >= 0.0)
        return MonkeyPlayer::Run(options);
    if (options.command == CommandLine::Command::Sim) return SimRunner::Run(options);
    if (options.startupProbe) return StartupProbe::Run(options);
    platform::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir.empty() ? platform::Paths::DefaultDataDir()
                                                    : std::filesystem::path(options.dataDir);
    engineOptions.cacheDir = platform::Paths::DefaultCacheDir();
    auto backend = ChooseBackend(options);
    // Headless runs repeat exactly; a played game gets fresh draws each time.
    if (!backend->IsHeadless()) engineOptions.seed = std::random_device{}();

    auto engine = std::make_unique<platform::Engine>(engineOptions, std::move(backend));
    engine->Module<platform::Renderer>();  // clears and draws the window from the first frame
    engine->Module<platform::FrameTimeOverlay>().visible = options.showFps;
    GameScenes::Register(engine->sceneLoader());
    Quillon::AdMobIntegration::InitializeAdManagers();  // before the first scene
    // In the window the player sees and closes the ads; headless runs keep the viewer that
    // watches every ad to the end.
    if (!engine->backend().IsHeadless()) AdOverlayPresenter::Install(*engine);
    engine->sceneLoader().LoadNow(GameScenes::kBoot);
    if (!options.raceLink.empty()) platform::IncomingLinks::Push(options.raceLink);
    platform::MainLoop::Run(std::move(engine), options.frames);
    return 0;
}

int GameApp::RunShot(const CommandLine& options) {
    const auto& names = ScreenTable::Names();
    if (options.list) {
        for (std::string_view name : names)
            std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
        for (std::string_view name : ShotShowcase::Names())
            std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
        for (const std::string& name : ShotShowcase::RunNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (!options.show.empty() &&
        std::find(names.begin(), names.end(), options.show) == names.end() &&
        !ShotShowcase::Knows(options.show)) {
        std::fprintf(stderr, "dorvela: unknown screen '%s'\n", options.show.c_str());
        return 2;
    }
    // A shot leaves the player's progress alone unless a data dir is named.
    platform::EngineOptions engineOptions;
    if (!options.dataDir.empty()) engineOptions.dataDir = options.dataDir;
    engineOptions.cacheDir = platform::Paths::DefaultCacheDir();
    platform::Engine engine(engineOptions, std::make_unique<platform::HeadlessBackend>());
    auto& renderer = engine.Module<platform::Renderer>();
    renderer.EnableOffscreen(options.width, options.height);
    if (options.showFps) engine.Module<platform::FrameTimeOverlay>().visible = true;
    if (!renderer.hasTarget()) {
        std::fprintf(stderr, "dorvela: cannot render off screen\n");
        return 1;
    }
    const auto& [left, top, right, bottom] = options.safeArea;
    engine.Module<platform::UISystem>().SetSafeAreaInsets(
        {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
         static_cast<float>(bottom)});
    GameScenes::Register(engine.sceneLoader());
    engine.sceneLoader().LoadNow(GameScenes::kBoot);
    if (!RunUntil(engine, [] { return UIController::instance.get() != nullptr; })) {
        std::fprintf(stderr, "dorvela: the game scene did not start\n");
        return 1;
    }
    for (int64_t i = 0; i < (options.frames < 0 ? 1 : options.frames); ++i) engine.RunFrame();
    PutConsentAway(engine, options.show);
    if (!options.show.empty()) {
        std::function<bool()> ready = ShotShowcase::ShowAny(options.show, engine);
        if (!ready) {
            std::fprintf(stderr, "dorvela: unknown screen '%s'\n", options.show.c_str());
            return 2;
        }
        if (!RunUntil(engine, ready)) {
            std::fprintf(stderr, "dorvela: screen '%s' did not finish fading in\n",
                         options.show.c_str());
            return 1;
        }
    }
    // The frame the completion ran in has been drawn with the screen fully shown.
    const platform::PixelBuffer frame = renderer.CaptureScreen();
    if (!platform::ImageCodec::WritePng(frame, options.out)) {
        std::fprintf(stderr, "dorvela: cannot write '%s'\n", options.out.c_str());
        return 1;
    }
    std::printf("%s %dx%d\n", options.out.c_str(), frame.width, frame.height);
    return 0;
}
