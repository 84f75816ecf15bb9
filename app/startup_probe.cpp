#include "startup_probe.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/ad_managers.h"
#include "platform/core/engine.h"
#include "platform/core/headless_backend.h"
#include "platform/core/paths.h"
#include "platform/ui/canvas_group.h"
#include "platform/video/renderer.h"
#include "scenes/game_scenes.h"
#include "ui/ui_controller.h"

namespace {

constexpr int kFrameLimit = 1200;

bool Visible(const UIController::Screen& screen) {
    if (!screen || !screen->activeInHierarchy()) return false;
    // An active screen can still be faded out: one with a canvas group at alpha 0 does not count,
    // one without a group does.
    auto* group = screen->GetComponent<platform::CanvasGroup>();
    return !group || group->alpha > 0.0f;
}

bool MenuShown() {
    UIController* ui = UIController::instance.get();
    return ui && (Visible(ui->menu) || Visible(ui->gpdr));
}

}  // namespace

double StartupProbe::MillisecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot; the command
    // name (field 2) may hold spaces, so fields are counted from its closing parenthesis.
    std::ifstream file("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The last parenthesis is taken because the command name may itself contain one.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // Reads fields 3 to 21, which leaves field 22 next in the stream.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return 0.0;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs =
        static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // At 100 ticks per second, a start tick of 250 is 2,500 ms after boot, so at 4,000 ms the
    // process is 1,500 ms old.
    return nowMs -
           static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int StartupProbe::Run(const CommandLine& options) {
    platform::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir.empty() ? platform::Paths::DefaultDataDir()
                                                    : std::filesystem::path(options.dataDir);
    engineOptions.cacheDir = platform::Paths::DefaultCacheDir();
    platform::Engine engine(engineOptions, std::make_unique<platform::HeadlessBackend>());
    auto& renderer = engine.Module<platform::Renderer>();
    renderer.EnableOffscreen(1280, 720);
    GameScenes::Register(engine.sceneLoader());
    Quillon::AdMobIntegration::InitializeAdManagers();
    engine.sceneLoader().LoadNow(GameScenes::kBoot);
    for (int i = 0; i < kFrameLimit; ++i) {
        // A frame draws the menu when the menu was up as it began: one that shows it only at
        // its end (a switch after the drawing) has not drawn it yet.
        const bool shownBefore = MenuShown();
        engine.RunFrame();
        if (!shownBefore || renderer.lastDrawCalls() == 0) continue;
        std::printf("first_menu_frame_ms %.1f frames %d draw_calls %d\n",
                    MillisecondsSinceProcessStart(), i + 1, renderer.lastDrawCalls());
        std::fflush(stdout);
        return 0;
    }
    std::fprintf(stderr, "dorvela: no frame showed the menu\n");
    return 1;
}
