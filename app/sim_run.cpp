#include "sim_run.h"

#include <chrono>
#include <cmath>

#include "ads/reklam_script.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "gameplay/trick_counter.h"
#include "missions/mission_manager.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/ui_system.h"
#include "platform/video/position_constraint.h"
#include "screens/run/game_over_ui.h"
#include "sim_steps.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {

constexpr float kCarReach = 3.0f;  // metres from a car's centre to beyond its nose
// The autopilot reads the road from two points this far either side, found from this high up.
constexpr float kRoadProbeSpan = 1.5f;
constexpr float kRoadProbeHeight = 25.0f;
// Seconds of flight ahead at which the autopilot judges where a jump comes down.
constexpr float kLandingLookAhead = 0.6f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kRewardFrameLimit = 3600;  // a rewarded ad runs its countdown well within a minute
// A loading ad gets the few seconds of menus a player spends before a run; one held back by
// its frequency cap stays unready, and the run goes without it.
constexpr int64_t kAdLoadFrames = 180;

int PedalPointer(float side) {
    return side < 0 ? 7 : 8;
}

platform::PedalControl* Pedal(float side) {
    if (!UIController::instance || !UIController::instance->gameplay) return nullptr;
    auto* t =
        UIController::instance->gameplay->transform().Find(side < 0 ? "GasPedal" : "BrakePedal");
    return t ? t->gameObject().GetComponent<platform::PedalControl>() : nullptr;
}

}  // namespace

SimRun::SimRun(platform::Engine& engine, const Options& options, Map& map, int carIndex)
    : m_engine(engine), m_options(options), m_map(map), m_carIndex(carIndex) {}

nlohmann::ordered_json SimRun::Play() {
    auto started = std::chrono::steady_clock::now();
    BringCarToGarage();
    if (m_options.doubleCoins) AwaitRewardedAd();
    MapManager::instance->selectedMap = &m_map;
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.menu);
    GamePlayManager& game = *GamePlayManager::instance;
    game.StartLevel(false);
    const int64_t firstFrame = m_engine.time().frameCount;
    SimSteps::RunUntil(m_engine, [&] { return game.isPlaying(); });
    const double startTime = m_engine.time().time;
    std::string end = "timeout";
    bool ended = false;
    int64_t waited = 0;
    while (m_engine.time().time - startTime < m_options.seconds) {
        if (waited++ >= m_options.startDelayFrames) Drive();
        m_engine.RunFrame();
        if (!game.isPlaying()) {
            ended = true;
            end = EndReason();
            break;
        }
    }
    HoldPedal(0.0f);
    const int flips = FlipsLanded();
    nlohmann::ordered_json report;
    report["map"] = m_map.mapName;
    report["car"] = CarManager::instance->SelectedCar()->model;
    const RunLedger& ledger = game.ledger();
    report["distance"] = ledger.Distance();
    report["end"] = end;
    report["game_seconds"] = std::round((m_engine.time().time - startTime) * 100.0) / 100.0;
    report["frames"] = m_engine.time().frameCount - firstFrame;
    report["course_length"] = CourseLength();
    report["doubled"] = ended && m_options.doubleCoins && TakeDoubleCoins();
    report["coins_earned"] = ledger.Coins();
    report["fuel_cans"] = ledger.FuelCans();
    report["flips"] = flips;
    LeaveForGarage(ended);
    report["wall_seconds"] =
        std::round(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() *
            1000.0) /
        1000.0;
    return report;
}

void SimRun::BringCarToGarage() {
    CarManager& cars = *CarManager::instance;
    GamePlayManager& game = *GamePlayManager::instance;
    if (m_carIndex < 0 || m_carIndex == cars.SelectedCarIndex()) return;
    if (Car* old = cars.SelectedCar()) platform::Object::Destroy(old->gameObject());
    cars.SetSelectedCarIndex(m_carIndex);
    Car& car = cars.InstantiateCar(game.menuCarPosition->transform());
    if (game.cameraConstraint) game.cameraConstraint->SetSources({{&car.gameObject(), 1.0f}});
    m_engine.RunFrame();
}

// Holds one on-screen pedal at a time by pressing it where a thumb would; a press that did not
// land (the screen still fading in) is tried again on the next frame.
void SimRun::HoldPedal(float axis) {
    auto& ui = m_engine.Module<platform::UISystem>();
    for (float side : {-1.0f, 1.0f}) {
        auto* pedal = Pedal(side);
        if (!pedal) continue;
        const bool held = pedal->isHeld();
        if (held && side != axis) ui.ReleaseControl(pedal->gameObject(), PedalPointer(side));
        if (!held && side == axis) ui.PressControl(pedal->gameObject(), PedalPointer(side));
    }
}

void SimRun::Drive() {
    if (m_options.drive == "gas") return HoldPedal(-1.0f);
    if (m_options.drive == "brake") return HoldPedal(1.0f);
    if (m_options.drive == "idle") return HoldPedal(0.0f);
    Car* car = CarManager::instance->SelectedCar();
    auto* drive = car ? car->controller() : nullptr;
    if (!drive) return;
    AutopilotView view;
    view.rotation = car->transform().rotation();
    view.angularVelocity = drive->rigidbody()->angularVelocity();
    view.speed = drive->rigidbody()->velocity().x;
    view.grounded = drive->CheckWheelsIsGrounded();
    const platform::Vector2 at = car->transform().position();
    view.groundAngle = RoadAngle(at.x, at.y);
    view.landingAngle = RoadAngle(at.x + view.speed * kLandingLookAhead, at.y);
    view.height = HeightAboveRoad(at);
    HoldPedal(m_options.drive == "flip" ? m_flipPilot.Decide(view) : m_autopilot.Decide(view));
}

float SimRun::HeightAboveRoad(platform::Vector2 at) const {
    auto hit = platform::Physics2D::Raycast(at, {0.0f, -1.0f}, kRoadProbeHeight,
                                            GamePlayManager::instance->carRaycastMask);
    return hit ? hit.distance : kRoadProbeHeight;
}

// The road's climb in degrees around `x`, from the ground found straight below a point well
// above `y`; 0 where there is none.
float SimRun::RoadAngle(float x, float y) const {
    const uint32_t mask = GamePlayManager::instance->carRaycastMask;
    auto groundAt = [&](float gx) {
        return platform::Physics2D::Raycast({gx, y + kRoadProbeHeight}, {0.0f, -1.0f},
                                            kRoadProbeHeight * 3.0f, mask);
    };
    const auto behind = groundAt(x - kRoadProbeSpan), ahead = groundAt(x + kRoadProbeSpan);
    if (!behind || !ahead) return 0.0f;
    return std::atan2(ahead.point.y - behind.point.y, ahead.point.x - behind.point.x) *
           kDegreesPerRadian;
}

int SimRun::FlipsLanded() const {
    Map* live = GamePlayManager::instance->instantiatedMap.get();
    auto* tricks = live ? live->GetComponent<TrickCounter>() : nullptr;
    return tricks ? tricks->FlipsPaid() : 0;
}

float SimRun::FinishX() const {
    Map* live = GamePlayManager::instance->instantiatedMap.get();
    auto* finish = live ? live->gameObject().transform().Find("Finish") : nullptr;
    return finish ? finish->position().x : 0.0f;
}

float SimRun::CourseLength() const {
    Map* live = GamePlayManager::instance->instantiatedMap.get();
    if (!live || !live->startPosition) return 0.0f;
    return FinishX() - live->startPosition->transform().position().x;
}

std::string SimRun::EndReason() const {
    Car* car = CarManager::instance->SelectedCar();
    if (!car) return "flipped";
    // The finish trigger catches the car's nose, well ahead of its centre.
    if (car->transform().position().x + kCarReach >= FinishX()) return "finish";
    auto hit = platform::Physics2D::Raycast(car->transform().position(), car->transform().up(),
                                            2.0f, GamePlayManager::instance->carRaycastMask);
    if (hit.collider && hit.collider->CompareTag("Terrain")) return "flipped";
    return "fuel";
}

void SimRun::AwaitRewardedAd() {
    SimSteps::RunUntil(
        m_engine, [] { return ReklamScript::RewardedReklamHazirMi(); }, kAdLoadFrames);
}

// The game-over screen offers its double-coins button only while a rewarded ad is ready; the
// player taps it and watches the ad to the end, which books the bonus and hides the button.
bool SimRun::TakeDoubleCoins() {
    UIController& ui = *UIController::instance;
    auto* over = ui.gameover->GetComponent<GameOverUI>();
    if (!over || !over->x2CoinBtn) return false;
    SimSteps::RunUntil(m_engine, [&] {
        auto* group = ui.gameover->GetComponent<platform::CanvasGroup>();
        return group && group->acceptsInput;
    });
    if (!over->x2CoinBtn->activeSelf()) return false;
    if (!SimSteps::TapWhenReady(m_engine, *ui.gameover, "DoubleCoins")) return false;
    return SimSteps::RunUntil(
        m_engine, [&] { return !over->x2CoinBtn->activeSelf(); }, kRewardFrameLimit);
}

// The way a player leaves a run: the game-over screen's garage button, or, when the run is
// still going (a timeout), the pause button and then the pause screen's garage button.
void SimRun::LeaveForGarage(bool ended) {
    UIController& ui = *UIController::instance;
    if (!ended) SimSteps::PressUntilScreenGoes(m_engine, *ui.gameplay, "Pause");
    SimSteps::PressUntilScreenGoes(m_engine, ended ? *ui.gameover : *ui.pause, "Panel/Garage");
    auto* menu = ui.menu->GetComponent<platform::CanvasGroup>();
    SimSteps::RunUntil(m_engine, [&] {
        return menu->acceptsInput && !ui.loading->activeSelf() && ui.queue.empty();
    });
}
