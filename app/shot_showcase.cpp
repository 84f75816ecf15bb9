#include "shot_showcase.h"

#include <algorithm>
#include <memory>
#include <string>

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/coin_take_animation.h"
#include "gameplay/course_marks.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map.h"
#include "gameplay/map_manager.h"
#include "gameplay/play_notices.h"
#include "gameplay/trick_counter.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
#include "platform/content/assets.h"
#include "platform/content/content_node.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pedal_control.h"
#include "platform/ui/ui_system.h"
#include "scenes/ad_overlay_presenter.h"
#include "screens/garage/modify_screens.h"
#include "screens/garage/modify_ui.h"
#include "screens/hud/fuel_ui.h"
#include "screens/menu/menu_ui.h"
#include "screens/run/game_over_ui.h"
#include "screens/screen_table.h"
#include "ui/popup_ui.h"
#include "ui/purchase_burst.h"
#include "ui/ready_popups.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {

std::function<bool()> ShowPopup() {
    if (!Tavrino::PopupUI::instance) return {};
    ReadyPopups::NotEnoughMoney("Bu arabayı satın almak için yeterli altın yok.");
    return [] {
        Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get();
        if (!popups || !popups->IsShowed() || !popups->popup) return false;
        auto* group = popups->popup->GetComponent<platform::CanvasGroup>();
        return group && group->alpha == 1.0f && group->acceptsInput;
    };
}

std::function<bool()> ShowAd(platform::Engine& engine) {
    auto presenter = AdOverlayPresenter::Install(engine);
    if (!presenter) return {};
    const auto& config =
        dynamic_cast<platform::LocalAdNetwork&>(platform::AdsSdk::Current().network()).config();
    if (config.houseAds.empty()) return {};
    platform::AdPresentation shown;
    shown.id = ~platform::AdId{0};  // no network ad has this id
    shown.format = platform::AdFormat::Rewarded;
    shown.ad = config.houseAds.front();
    shown.countdownSeconds = config.rewardedCountdownSeconds;
    shown.closableDuringCountdown = true;
    presenter->Present(shown);
    // Laid out and drawn once the frame after it went up has run.
    const int64_t ready = engine.time().frameCount + 2;
    return [presenter, ready, &engine] { return engine.time().frameCount >= ready; };
}

const ModifyScreenEntry* ModifyEntry(std::string_view name) {
    for (const ModifyScreenEntry& entry : ModifyScreens::Entries())
        if (entry.name == name) return &entry;
    return nullptr;
}

// The modification area as a player enters it: the garage menu's door moves the car and the
// camera to the modification view and fades the hub in; a list screen is then opened from the
// hub. `list` null: the hub itself.
std::function<bool()> EnterModifyArea(std::string_view list) {
    auto& engine = platform::Engine::Current();
    auto* menu = engine.scene().FindObjectOfType<MenuUI>(true);
    if (!menu || !UIController::instance || !UIController::instance->modify) return {};
    const ModifyScreenEntry* entry = list.empty() ? nullptr : ModifyEntry(list);
    auto* hub = UIController::instance->modify->GetComponent<Tavrino::CarSystem2D::ModifyUI>();
    auto* screen = entry && hub ? hub->Find(entry->name) : nullptr;
    auto* doorControl =
        entry
            ? UIController::instance->modify->transform().Find(std::string("Panel/") + entry->door)
            : nullptr;
    if (!list.empty() && (!screen || !*screen || !doorControl)) return {};
    menu->Modify();
    auto opened = std::make_shared<bool>(false);
    return [screen, doorControl, opened, &engine] {
        UIController& ui = *UIController::instance;
        if (!ui.queue.empty()) return false;
        if (!screen) return ui.modify->activeSelf();
        if (!*opened && ui.modify->activeSelf())
            *opened = engine.Module<platform::UISystem>().TapControl(doorControl->gameObject());
        return *opened && (*screen)->activeSelf();
    };
}

constexpr std::string_view kRunPrefix = "run:";
// The course of the day, by the name the shots know it by.
constexpr std::string_view kDaily = "daily";

Map* MapNamed(std::string_view name) {
    if (!MapManager::instance) return nullptr;
    for (auto& map : MapManager::instance->maps)
        if (map && (map->mapName == name || map->ID == name)) return map.get();
    if (name == kDaily) return MapManager::instance->dailyCourse.get();
    return nullptr;
}

bool CoinBeingTaken(platform::Engine& engine) {
    for (auto* animation : engine.scene().FindObjectsOfType<CoinTakeAnimation>())
        if (animation->enabled()) return true;
    return false;
}

constexpr std::string_view kAtBridge = "@bridge";
constexpr std::string_view kAtFinish = "@finish";
constexpr std::string_view kOnRoof = "@roof";
constexpr std::string_view kAtMark = "@mark";

// What a run's shot waits for once the run is on view and the gas held; true when the picture
// can be taken. Called each frame with the frames driven so far.
using RunMoment = std::function<bool(platform::Engine&, int framesDriven)>;

// The first coin taken and its label risen a little, or a few seconds without one.
RunMoment CoinTaken() {
    auto framesSinceCoin = std::make_shared<int>(-1);
    return [framesSinceCoin](platform::Engine& engine, int framesDriven) {
        if (*framesSinceCoin < 0 && CoinBeingTaken(engine)) *framesSinceCoin = 0;
        if (*framesSinceCoin >= 0) ++*framesSinceCoin;
        return *framesSinceCoin >= 12 || framesDriven >= 60 * 12;
    };
}

Car* RunningCar() {
    return CarManager::Selected();
}

// The run's car set down on the first bridge's deck a little before its middle, then driven on
// until the camera has caught up with it.
RunMoment OnTheBridge() {
    auto driven = std::make_shared<int>(-1);
    return [driven](platform::Engine&, int framesDriven) {
        Map* map =
            GamePlayManager::instance ? GamePlayManager::instance->instantiatedMap.get() : nullptr;
        Car* car = RunningCar();
        if (!map || !car) return framesDriven >= 60 * 12;
        if (*driven < 0) {
            auto decks = map->gameObject().transform().Find("Bridge");
            if (!decks || decks->childCount() == 0) return true;
            auto& spot = platform::GameObject::Create("BridgeSpot", &map->gameObject());
            spot.transform().SetPosition(decks->GetChild(0).position() +
                                         platform::Vector2{0.0f, 1.8f});
            car->Respawn(spot.transform());
            *driven = framesDriven;
        }
        return framesDriven - *driven >= 75;
    };
}

// The run's car set down `metres` before the finish and driven through it, until the game-over
// screen has come up over the course's end.
RunMoment AtTheFinish(float metres = 10.0f) {
    auto placed = std::make_shared<bool>(false);
    return [placed, metres](platform::Engine&, int framesDriven) {
        Map* map =
            GamePlayManager::instance ? GamePlayManager::instance->instantiatedMap.get() : nullptr;
        Car* car = RunningCar();
        auto* finish = map ? map->gameObject().transform().Find("Finish") : nullptr;
        if (!map || !car || !finish) return framesDriven >= 60 * 12;
        if (!*placed) {
            auto& spot = platform::GameObject::Create("FinishSpot", &map->gameObject());
            spot.transform().SetPosition(finish->position() + platform::Vector2{-metres, 2.0f});
            car->Respawn(spot.transform());
            *placed = true;
        }
        UIController& ui = *UIController::instance;
        return (ui.gameover->activeSelf() && ui.queue.empty()) || framesDriven >= 60 * 20;
    };
}

// The run's car turned over onto its roof on level ground and left to settle, as a run that
// ends on the roof leaves it.
RunMoment OnItsRoof() {
    auto placed = std::make_shared<int>(-1);
    return [placed](platform::Engine&, int framesDriven) {
        Map* map =
            GamePlayManager::instance ? GamePlayManager::instance->instantiatedMap.get() : nullptr;
        Car* car = RunningCar();
        if (!map || !car || !map->startPosition) return framesDriven >= 60 * 12;
        if (*placed < 0) {
            auto& spot = platform::GameObject::Create("RoofSpot", &map->gameObject());
            spot.transform().SetPosition(map->startPosition->transform().position() +
                                         platform::Vector2{2.0f, 1.5f});
            spot.transform().SetRotation(180.0f);
            car->Respawn(spot.transform());
            if (auto* drive = car->controller()) drive->followsPedals = false;
            *placed = framesDriven;
        }
        return framesDriven - *placed >= 90;
    };
}

// The run's car set down a few metres before the course of the day's first mark and driven
// past it, until its call-out has come up.
RunMoment AtTheFirstMark() {
    auto placed = std::make_shared<int>(-1);
    auto paidAt = std::make_shared<int>(-1);
    return [placed, paidAt](platform::Engine&, int framesDriven) {
        Map* map =
            GamePlayManager::instance ? GamePlayManager::instance->instantiatedMap.get() : nullptr;
        Car* car = RunningCar();
        auto* marks = map ? map->gameObject().transform().Find("Marks") : nullptr;
        if (!map || !car || !marks || marks->childCount() == 0) return framesDriven >= 60 * 12;
        if (*placed < 0) {
            auto& spot = platform::GameObject::Create("MarkSpot", &map->gameObject());
            spot.transform().SetPosition(marks->GetChild(0).position() +
                                         platform::Vector2{-8.0f, 2.0f});
            car->Respawn(spot.transform());
            *placed = framesDriven;
        }
        // Once paid, the call-out is given a moment to rise.
        const auto* paid = map->GetComponent<CourseMarks>();
        if (*paidAt < 0 && paid && paid->IsPaid(0)) *paidAt = framesDriven;
        return (*paidAt >= 0 && framesDriven - *paidAt >= 20) || framesDriven - *placed >= 60 * 12;
    };
}

// A run on the named map, with the gas held as a thumb would hold it, until `moment` says so.
std::function<bool()> ShowRun(std::string_view name, platform::Engine& engine,
                              RunMoment moment = CoinTaken()) {
    Map* map = MapNamed(name);
    if (!map || !GamePlayManager::instance || !UIController::instance) return {};
    UIController& ui = *UIController::instance;
    MapManager::instance->selectedMap = map;
    if (ui.menu && ui.menu->activeSelf()) ui.HideUI(ui.menu, true);
    GamePlayManager::instance->StartLevel(false);
    auto framesDriven = std::make_shared<int>(0);
    return [framesDriven, moment, &engine] {
        UIController& ui = *UIController::instance;
        auto* gas = ui.gameplay ? ui.gameplay->transform().Find("GasPedal") : nullptr;
        // Once the run has ended its screen is gone; the moment may still be waiting on what
        // comes after (the game-over screen).
        if (*framesDriven > 0 && !ui.gameplay->activeInHierarchy())
            return moment(engine, *framesDriven);
        if (!gas || !ui.gameplay->activeInHierarchy() || !ui.queue.empty()) return false;
        auto* pedal = gas->gameObject().GetComponent<platform::PedalControl>();
        if (pedal && !pedal->isHeld())
            engine.Module<platform::UISystem>().PressControl(gas->gameObject(), 7);
        return moment(engine, ++*framesDriven);
    };
}

// A run on the first map with a fifth of the tank left, the fuel bar lit red in its blink.
std::function<bool()> ShowLowFuel(platform::Engine& engine) {
    if (!MapManager::instance || MapManager::instance->maps.empty()) return {};
    return ShowRun(MapManager::instance->maps.front()->mapName, engine,
                   [](platform::Engine& e, int framesDriven) {
                       Car* car = RunningCar();
                       auto* drive = car ? car->controller() : nullptr;
                       if (drive && framesDriven == 30)
                           drive->fuel.amount = drive->fuel.tankCapacity * 0.2f;
                       auto* gauge = e.scene().FindObjectOfType<FuelUI>();
                       const bool lit = gauge && gauge->IsLow() && gauge->fill &&
                                        gauge->fill->color != platform::Color::white();
                       return (framesDriven > 60 && lit) || framesDriven >= 60 * 12;
                   });
}

// The game-over screen after a short drive on the first map, ended for the given reason (the
// ending's words and, over a stored best below the drive, the new-record badge).
std::function<bool()> ShowRunEnd(std::string_view reason, platform::Engine& engine) {
    const std::pair<std::string_view, RunEnd> reasons[] = {
        {"Fuel", RunEnd::Fuel}, {"Flipped", RunEnd::Flipped}, {"Finish", RunEnd::Finish}};
    const auto named = std::find_if(std::begin(reasons), std::end(reasons),
                                    [&](const auto& r) { return r.first == reason; });
    if (named == std::end(reasons) || !MapManager::instance || MapManager::instance->maps.empty())
        return {};
    std::function<bool()> driven = ShowRun(MapManager::instance->maps.front()->mapName, engine);
    if (!driven) return {};
    auto ended = std::make_shared<bool>(false);
    return [driven, ended, end = named->second] {
        UIController& ui = *UIController::instance;
        if (!*ended && driven()) {
            GamePlayManager::instance->GameOver(end);
            *ended = true;
        }
        return *ended && ui.queue.empty() && ui.gameover->activeSelf();
    };
}

constexpr std::string_view kEndPrefix = "gameover";
constexpr std::string_view kGhostPrefix = "ghost:";

// A second run on the named map against the ghost of a first: the first drives eight seconds
// with the gas held and ends there, becoming the course's ghost; the second waits a second
// before the gas, so the ghost is ahead when the picture is taken.
std::function<bool()> ShowGhost(std::string_view name, platform::Engine& engine) {
    Map* map = MapNamed(name);
    if (!map || !GamePlayManager::instance || !UIController::instance) return {};
    auto first = std::make_shared<std::function<bool()>>(
        ShowRun(name, engine, [](platform::Engine&, int frames) { return frames >= 60 * 8; }));
    auto stage = std::make_shared<int>(0);
    auto frames = std::make_shared<int>(0);
    return [first, stage, frames, &engine] {
        UIController& ui = *UIController::instance;
        GamePlayManager& game = *GamePlayManager::instance;
        auto* gas = ui.gameplay ? ui.gameplay->transform().Find("GasPedal") : nullptr;
        auto* pedal = gas ? gas->gameObject().GetComponent<platform::PedalControl>() : nullptr;
        auto& touch = engine.Module<platform::UISystem>();
        switch (*stage) {
            case 0:
                if (!(*first)()) return false;
                touch.ReleaseControl(gas->gameObject(), 7);
                game.GameOver(RunEnd::Unknown);
                *stage = 1;
                return false;
            case 1:
                if (!ui.queue.empty() || !ui.gameover->activeSelf()) return false;
                if (auto* over = ui.gameover->GetComponent<GameOverUI>()) over->Retry();
                *stage = 2;
                return false;
            default:
                if (!ui.queue.empty() || !game.isPlaying() || !ui.gameplay->activeInHierarchy())
                    return false;
                if (++*frames == 60 && pedal && !pedal->isHeld())
                    touch.PressControl(gas->gameObject(), 7);
                return *frames >= 60 * 4;
        }
    };
}

// The garage's purchase burst a quarter of a second in, over the menu.
std::function<bool()> ShowPurchaseBurst(platform::Engine& engine) {
    if (!engine.scene().FindObjectOfType<PurchaseBurst>()) return {};
    PurchaseBurst::Celebrate();
    const int64_t ready = engine.time().frameCount + 15;
    return [ready, &engine] { return engine.time().frameCount >= ready; };
}

// A short drive on the first map with a landing's callout just up under the distance.
std::function<bool()> ShowTrickCallout(platform::Engine& engine) {
    if (!MapManager::instance || MapManager::instance->maps.empty()) return {};
    std::function<bool()> driven = ShowRun(MapManager::instance->maps.front()->mapName, engine);
    if (!driven) return {};
    auto shown = std::make_shared<int>(-1);
    return [driven, shown, &engine] {
        if (*shown < 0 && driven()) {
            PlayNotices::Current().trickPaid.Fire(TrickCounter::FlipText(1, 40) + "   " +
                                                  TrickCounter::AirText(1.6f, 10));
            *shown = static_cast<int>(engine.time().frameCount);
        }
        return *shown >= 0 && engine.time().frameCount >= *shown + 12;
    };
}

}  // namespace

const std::vector<std::string_view>& ShotShowcase::Names() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all{"popup", "ad"};
        for (const ModifyScreenEntry& entry : ModifyScreens::Entries()) all.push_back(entry.name);
        for (std::string_view more : {"gameoverFuel", "gameoverFlipped", "gameoverFinish",
                                      "purchaseBurst", "trickCallout", "lowFuel"})
            all.push_back(more);
        return all;
    }();
    return names;
}

std::vector<std::string> ShotShowcase::RunNames() {
    auto maps = platform::ContentFile::Load(platform::Assets::ContentPath("maps.json"))["maps"];
    std::vector<std::string> names;
    for (size_t i = 0; i < maps.size(); ++i)
        names.push_back(std::string(kRunPrefix) + maps[i]["mapName"].String());
    for (size_t i = 0; i < maps.size(); ++i)
        for (std::string_view where : {kAtBridge, kAtFinish, kOnRoof})
            names.push_back(std::string(kRunPrefix) + maps[i]["mapName"].String() +
                            std::string(where));
    for (size_t i = 0; i < maps.size(); ++i)
        names.push_back(std::string(kGhostPrefix) + maps[i]["mapName"].String());
    // The course of the day: on its way, on its bridge, passing its first mark, with its ghost.
    for (std::string_view where : {std::string_view{}, kAtBridge, kAtMark})
        names.push_back(std::string(kRunPrefix) + std::string(kDaily) + std::string(where));
    names.push_back(std::string(kGhostPrefix) + std::string(kDaily));
    return names;
}

bool ShotShowcase::Knows(std::string_view name) {
    const auto& names = Names();
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    return (name.starts_with(kRunPrefix) && name.size() > kRunPrefix.size()) ||
           (name.starts_with(kGhostPrefix) && name.size() > kGhostPrefix.size());
}

std::function<bool()> ShotShowcase::Show(std::string_view name, platform::Engine& engine) {
    if (name == "popup") return ShowPopup();
    if (name == "ad") return ShowAd(engine);
    if (name.starts_with(kRunPrefix) && name.ends_with(kAtBridge))
        return ShowRun(
            name.substr(kRunPrefix.size(), name.size() - kRunPrefix.size() - kAtBridge.size()),
            engine, OnTheBridge());
    if (name.starts_with(kRunPrefix) && name.ends_with(kAtFinish))
        return ShowRun(
            name.substr(kRunPrefix.size(), name.size() - kRunPrefix.size() - kAtFinish.size()),
            engine, AtTheFinish());
    if (name.starts_with(kRunPrefix) && name.ends_with(kAtMark))
        return ShowRun(
            name.substr(kRunPrefix.size(), name.size() - kRunPrefix.size() - kAtMark.size()),
            engine, AtTheFirstMark());
    if (name.starts_with(kRunPrefix) && name.ends_with(kOnRoof))
        return ShowRun(
            name.substr(kRunPrefix.size(), name.size() - kRunPrefix.size() - kOnRoof.size()),
            engine, OnItsRoof());
    if (name.starts_with(kRunPrefix)) return ShowRun(name.substr(kRunPrefix.size()), engine);
    if (name == "lowFuel") return ShowLowFuel(engine);
    if (name.starts_with(kEndPrefix)) return ShowRunEnd(name.substr(kEndPrefix.size()), engine);
    if (name == "purchaseBurst") return ShowPurchaseBurst(engine);
    if (name.starts_with(kGhostPrefix)) return ShowGhost(name.substr(kGhostPrefix.size()), engine);
    if (name == "trickCallout") return ShowTrickCallout(engine);
    return EnterModifyArea(name);
}

std::function<bool()> ShotShowcase::ShowAny(std::string_view name, platform::Engine& engine) {
    UIController* ui = UIController::instance.get();
    UIController::Screen* screen = ui ? ScreenTable::Find(*ui, name) : nullptr;
    if (!screen || !*screen) return Show(name, engine);
    if (*screen == ui->modify) return EnterModifyArea({});
    // Screens take turns in the game, so the garage menu makes way as it would there.
    if (*screen != ui->menu) ui->HideUI(ui->menu, true);
    auto shown = std::make_shared<bool>(false);
    ui->ShowUI(
        *screen, [shown] { *shown = true; }, true);
    return [shown] { return *shown; };
}

platform::GameObject* ShotShowcase::ScreenObject(std::string_view name, platform::Engine& engine) {
    if (UIController* ui = UIController::instance.get())
        if (UIController::Screen* screen = ScreenTable::Find(*ui, name); screen && *screen)
            return screen->get();
    if (name == "popup")
        return Tavrino::PopupUI::instance ? Tavrino::PopupUI::instance->popup.get() : nullptr;
    if (name == "ad") {
        for (platform::GameObject* root : engine.scene().RootObjects())
            if (root->name() == "AdOverlay" && root->activeInHierarchy()) return root;
        return nullptr;
    }
    if (name.starts_with(kEndPrefix) && UIController::instance)
        return UIController::instance->gameover.get();
    if (name == "purchaseBurst" && UIController::instance)
        return UIController::instance->menu.get();
    if ((name == "trickCallout" || name == "lowFuel" || name.starts_with(kGhostPrefix)) &&
        UIController::instance)
        return UIController::instance->gameplay.get();
    auto* hub = UIController::instance && UIController::instance->modify
                    ? UIController::instance->modify->GetComponent<Tavrino::CarSystem2D::ModifyUI>()
                    : nullptr;
    auto* screen = hub ? hub->Find(name) : nullptr;
    return screen && *screen ? screen->get() : nullptr;
}
