#include "sim_runner.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>

#include "ads/ad_managers.h"
#include "autopilot.h"
#include "gameplay/car_manager.h"
#include "gameplay/coin_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "missions/mission_manager.h"
#include "platform/core/engine.h"
#include "platform/core/headless_backend.h"
#include "platform/core/paths.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/ui_system.h"
#include "platform/video/position_constraint.h"
#include "scenes/game_scenes.h"
#include "services/gpdr_manager.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/distance_ui.h"

namespace {

constexpr int kStartFrameLimit = 1200;
constexpr float kCarReach = 3.0f;  // metres from a car's centre to beyond its nose

bool RunUntil(platform::Engine& engine, const std::function<bool()>& done, int64_t limit) {
    for (int64_t i = 0; i < limit; ++i) {
        if (done()) return true;
        engine.RunFrame();
    }
    return done();
}

// Map names as a player types them: "istanbul" finds "İstanbul".
std::string Fold(std::string text) {
    for (size_t at; (at = text.find("İ")) != std::string::npos;) text.replace(at, std::string("İ").size(), "i");
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Map* FindMap(const std::string& name) {
    for (auto& map : MapManager::instance->maps)
        if (map && Fold(map->mapName) == Fold(name)) return map.get();
    return nullptr;
}

// Holds one on-screen pedal at a time by pressing it where a thumb would; a press that did not
// land (the screen still fading in) is tried again on the next frame.
class PedalFoot {
public:
    void Hold(float axis) {
        auto& ui = platform::Engine::Current().Module<platform::UISystem>();
        for (float side : {-1.0f, 1.0f}) {
            auto* pedal = Pedal(side);
            if (!pedal) continue;
            const bool held = pedal->isHeld();
            if (held && side != axis) ui.ReleaseControl(pedal->gameObject(), Pointer(side));
            if (!held && side == axis) ui.PressControl(pedal->gameObject(), Pointer(side));
        }
    }
    void Lift() { Hold(0.0f); }

private:
    static int Pointer(float side) { return side < 0 ? 7 : 8; }
    static platform::PedalControl* Pedal(float side) {
        if (!UIController::instance || !UIController::instance->gameplay) return nullptr;
        auto* t = UIController::instance->gameplay->transform().Find(side < 0 ? "GasPedal" : "BrakePedal");
        return t ? t->gameObject().GetComponent<platform::PedalControl>() : nullptr;
    }
};

class SimRun {
public:
    SimRun(platform::Engine& engine, const CommandLine& options, Map& map, int carIndex)
        : m_engine(engine), m_options(options), m_map(map), m_carIndex(carIndex) {}

    nlohmann::ordered_json Play() {
        auto started = std::chrono::steady_clock::now();
        BringCarToGarage();
        const int coinsBefore = CoinManager::AMOUNT();
        const int cansBefore = MissionManager::CollectedFuelCount();
        MapManager::instance->selectedMap = &m_map;
        UIController& ui = *UIController::instance;
        ui.HideUI(ui.menu);
        GamePlayManager& game = *GamePlayManager::instance;
        game.StartLevel(false);
        const int64_t firstFrame = m_engine.time().frameCount;
        RunUntil(m_engine, [&] { return game.isPlaying(); }, kStartFrameLimit);
        const double startTime = m_engine.time().time;
        std::string end = "timeout";
        bool ended = false;
        while (m_engine.time().time - startTime < m_options.seconds) {
            Drive();
            m_engine.RunFrame();
            if (!game.isPlaying()) {
                ended = true;
                end = EndReason();
                break;
            }
        }
        m_foot.Lift();
        nlohmann::ordered_json report;
        report["map"] = m_map.mapName;
        report["car"] = CarManager::instance->SelectedCar()->model;
        report["distance"] = DistanceUI::instance ? DistanceUI::instance->Distance() : 0;
        report["coins_earned"] = CoinManager::AMOUNT() - coinsBefore;
        report["fuel_cans"] = MissionManager::CollectedFuelCount() - cansBefore;
        report["end"] = end;
        report["game_seconds"] = std::round((m_engine.time().time - startTime) * 100.0) / 100.0;
        report["frames"] = m_engine.time().frameCount - firstFrame;
        report["course_length"] = CourseLength();
        LeaveForGarage(ended);
        report["wall_seconds"] = std::round(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() * 1000.0) / 1000.0;
        return report;
    }

private:
    void BringCarToGarage() {
        CarManager& cars = *CarManager::instance;
        GamePlayManager& game = *GamePlayManager::instance;
        if (m_carIndex < 0 || m_carIndex == cars.SelectedCarIndex()) return;
        if (Car* old = cars.SelectedCar()) platform::Object::Destroy(old->gameObject());
        cars.SetSelectedCarIndex(m_carIndex);
        Car& car = cars.InstantiateCar(game.menuCarPosition->transform());
        if (game.cameraConstraint) game.cameraConstraint->SetSources({{&car.gameObject(), 1.0f}});
        m_engine.RunFrame();
    }

    void Drive() {
        if (m_options.drive == "gas") return m_foot.Hold(-1.0f);
        if (m_options.drive == "brake") return m_foot.Hold(1.0f);
        if (m_options.drive == "idle") return m_foot.Lift();
        Car* car = CarManager::instance->SelectedCar();
        auto* drive = car ? car->controller() : nullptr;
        if (!drive) return;
        AutopilotView view;
        view.rotation = car->transform().rotation();
        view.angularVelocity = drive->rigidbody()->angularVelocity();
        view.speed = drive->rigidbody()->velocity().x;
        view.grounded = drive->CheckWheelsIsGrounded();
        m_foot.Hold(m_autopilot.Decide(view));
    }

    float FinishX() const {
        Map* live = GamePlayManager::instance->instantiatedMap.get();
        auto* finish = live ? live->gameObject().transform().Find("Finish") : nullptr;
        return finish ? finish->position().x : 0.0f;
    }

    float CourseLength() const {
        Map* live = GamePlayManager::instance->instantiatedMap.get();
        if (!live || !live->startPosition) return 0.0f;
        return FinishX() - live->startPosition->transform().position().x;
    }

    std::string EndReason() const {
        Car* car = CarManager::instance->SelectedCar();
        if (!car) return "flipped";
        // The finish trigger catches the car's nose, well ahead of its centre.
        if (car->transform().position().x + kCarReach >= FinishX()) return "finish";
        auto hit = platform::Physics2D::Raycast(car->transform().position(), car->transform().up(), 2.0f,
                                                GamePlayManager::instance->carRaycastMask);
        if (hit.collider && hit.collider->CompareTag("Terrain")) return "flipped";
        return "fuel";
    }

    // The way a player leaves a run: the game-over screen's garage button, or, when the run is
    // still going (a timeout), the pause button and then the pause screen's garage button.
    void LeaveForGarage(bool ended) {
        UIController& ui = *UIController::instance;
        if (!ended) Press(*ui.gameplay, "Pause");
        Press(ended ? *ui.gameover : *ui.pause, "Panel/Garage");
        auto* menu = ui.menu->GetComponent<platform::CanvasGroup>();
        RunUntil(m_engine,
                 [&] { return menu->acceptsInput && !ui.loading->activeSelf() && ui.queue.empty(); },
                 kStartFrameLimit);
    }

    // Taps the control at `path` on `screen` once the screen takes input, again if the tap did
    // not land, until the screen starts to go (its input switches off at once when it does).
    bool Press(platform::GameObject& screen, std::string_view path) {
        auto* control = screen.transform().Find(path);
        auto* group = screen.GetComponent<platform::CanvasGroup>();
        if (!control || !group) return false;
        auto& input = m_engine.Module<platform::UISystem>();
        bool tapped = false;
        return RunUntil(m_engine,
                        [&] {
                            const bool ready = screen.activeInHierarchy() && group->acceptsInput;
                            if (tapped && !ready) return true;
                            if (ready) tapped = input.TapControl(control->gameObject());
                            return false;
                        },
                        kStartFrameLimit);
    }

    platform::Engine& m_engine;
    const CommandLine& m_options;
    Map& m_map;
    int m_carIndex;
    PedalFoot m_foot;
    Autopilot m_autopilot;
};

// A fresh install opens on the consent screen; the sim accepts it as a player would.
void AcceptConsent(platform::Engine& engine) {
    UIController& ui = *UIController::instance;
    if (!ui.gpdr || GPDRManager::IsAccepted()) return;
    RunUntil(engine, [&ui] { return ui.gpdr->activeSelf() && ui.queue.empty(); }, kStartFrameLimit);
    if (auto* accept = ui.gpdr->transform().Find("Panel/Accept"))
        engine.Module<platform::UISystem>().TapControl(accept->gameObject());
    RunUntil(engine, [&ui] { return !ui.gpdr->activeSelf() && ui.queue.empty(); }, kStartFrameLimit);
}

}  // namespace

int SimRunner::Run(const CommandLine& options) {
    platform::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir.empty() ? platform::Paths::DefaultDataDir()
                                                      : std::filesystem::path(options.dataDir);
    engineOptions.cacheDir = platform::Paths::DefaultCacheDir();
    engineOptions.seed = options.seed;
    platform::Engine engine(engineOptions, std::make_unique<platform::HeadlessBackend>());
    GameScenes::Register(engine.sceneLoader());
    Quillon::AdMobIntegration::InitializeAdManagers();
    engine.sceneLoader().LoadNow(GameScenes::kBoot);
    auto ready = [] {
        return GamePlayManager::instance && CarManager::instance && MapManager::instance && UIController::instance &&
               CarManager::instance->SelectedCar() && UIController::instance->queue.empty();
    };
    if (!RunUntil(engine, ready, kStartFrameLimit)) {
        std::fprintf(stderr, "dorvela: the game scene did not start\n");
        return 1;
    }
    AcceptConsent(engine);
    Map* map = FindMap(options.map);
    if (!map) {
        std::fprintf(stderr, "dorvela: unknown map '%s' (Adana, Ankara, İstanbul)\n", options.map.c_str());
        return 2;
    }
    const int cars = static_cast<int>(CarManager::instance->carList.size());
    if (options.car >= cars) {
        std::fprintf(stderr, "dorvela: car index %d is out of range (0 to %d)\n", options.car, cars - 1);
        return 2;
    }
    for (int run = 0; run < options.runs; ++run) {
        nlohmann::ordered_json report = SimRun(engine, options, *map, options.car).Play();
        std::printf("%s\n", report.dump().c_str());
        std::fflush(stdout);
    }
    return 0;
}
