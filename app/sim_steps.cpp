/*
 * Works the game's screens from outside by running engine frames until a condition holds and
 * tapping controls once their screen takes input. RunUntil is the wait under the other steps, and
 * its frame limit keeps a step from hanging on a screen that does not come. StartGame has to
 * succeed first, since later steps use the manager instances it waits for. Choosing a car and
 * setting its upgrades call the menu and the car's groups directly, with no taps.
 */
#include "sim_steps.h"

#include <algorithm>
#include <cctype>

#include "ads/ad_managers.h"
#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/ads/ads_config.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_scenes.h"
#include "screens/menu/menu_ui.h"
#include "screens/side/gpdr_manager.h"
#include "ui/ui_controller.h"

namespace SimSteps {

namespace {

// Frames the garage is given to bring its rating prompt up, when it asks for one.
constexpr int64_t kPromptFrames = 90;

// Map names as a player types them: "istanbul" finds "İstanbul".
std::string Fold(std::string text) {
    // std::tolower below sees one byte at a time and cannot lower a letter made of two UTF-8
    // bytes, so this one is swapped for a plain "i" first.
    const std::string dotted = "İ";
    for (size_t at; (at = text.find(dotted)) != std::string::npos;)
        text.replace(at, dotted.size(), "i");
    // The cast matters: bytes of UTF-8 letters can be negative as char, which std::tolower must
    // not be given.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool TakesInput(platform::GameObject& screen) {
    auto* group = screen.GetComponent<platform::CanvasGroup>();
    return group && screen.activeInHierarchy() && group->acceptsInput;
}

}  // namespace

// The test comes before each frame, so a condition that already holds costs no frame. The last
// call looks at the result of the final frame: a limit of 90 means up to 90 frames and 91 tests,
// which counts for callbacks that also tap.
bool RunUntil(platform::Engine& engine, const std::function<bool()>& done, int64_t limit) {
    for (int64_t i = 0; i < limit; ++i) {
        if (done()) return true;
        engine.RunFrame();
    }
    return done();
}

bool StartGame(platform::Engine& engine) {
    GameScenes::Register(engine.sceneLoader());
    Quillon::AdMobIntegration::InitializeAdManagers();
    engine.sceneLoader().LoadNow(GameScenes::kBoot);
    // The instance checks come first because the later terms dereference them. The empty queue
    // means that no queued screen work is left when the first step begins.
    return RunUntil(engine, [] {
        return GamePlayManager::instance && CarManager::instance && MapManager::instance &&
               UIController::instance && CarManager::instance->SelectedCar() &&
               UIController::instance->queue.empty();
    });
}

void AcceptConsent(platform::Engine& engine) {
    UIController& ui = *UIController::instance;
    if (!ui.gpdr || GPDRManager::IsAccepted()) return;
    RunUntil(engine, [&ui] { return ui.gpdr->activeSelf() && ui.queue.empty(); });
    if (auto* accept = ui.gpdr->transform().Find("Panel/Accept"))
        engine.Module<platform::UISystem>().TapControl(accept->gameObject());
    RunUntil(engine, [&ui] { return !ui.gpdr->activeSelf() && ui.queue.empty(); });
}

void UseGameClockAds(platform::Engine& engine) {
    engine.Module<platform::AdsSdk>().SetNetwork(std::make_unique<platform::LocalAdNetwork>(
        platform::AdsConfig::LoadDefault().network, engine.options().seed,
        platform::LocalAdNetwork::Scheduling::FrameClock));
}

void AnswerRatingPrompt(platform::Engine& engine) {
    UIController& ui = *UIController::instance;
    // It comes up in the garage's first moments, behind the menu's own fade.
    if (!ui.rateUs || !RunUntil(
                          engine, [&ui] { return ui.rateUs->activeSelf(); }, kPromptFrames))
        return;
    TapWhenReady(engine, *ui.rateUs, "Panel/Later");
    RunUntil(engine, [&ui] { return !ui.rateUs->activeSelf() && ui.queue.empty(); });
}

Map* FindMap(const std::string& name) {
    // Both sides are folded, and the listed maps go first, so one of them wins over a daily course
    // of the same name.
    for (auto& map : MapManager::instance->maps)
        if (map && Fold(map->mapName) == Fold(name)) return map.get();
    // Today's course of the day, by its name or as "daily".
    Map* daily = MapManager::instance->dailyCourse.get();
    if (daily && (Fold(name) == "daily" || Fold(daily->mapName) == Fold(name))) return daily;
    return nullptr;
}

bool PressUntilScreenGoes(platform::Engine& engine, platform::GameObject& screen,
                          std::string_view path) {
    auto* control = screen.transform().Find(path);
    // Without a CanvasGroup the screen would never count as taking input, and the wait would use
    // up its whole limit.
    if (!control || !screen.GetComponent<platform::CanvasGroup>()) return false;
    auto& input = engine.Module<platform::UISystem>();
    bool tapped = false;
    return RunUntil(engine, [&] {
        const bool ready = TakesInput(screen);
        // Lost input counts as leaving only after a tap has landed; before that it means the
        // screen is not ready yet. Not ready waits, ready taps, and not ready on a later frame
        // succeeds, while a screen still ready is tapped again.
        if (tapped && !ready) return true;
        if (ready) tapped = input.TapControl(control->gameObject());
        return false;
    });
}

bool TapWhenReady(platform::Engine& engine, platform::GameObject& screen, std::string_view path) {
    auto* control = screen.transform().Find(path);
    if (!control) return false;
    auto& input = engine.Module<platform::UISystem>();
    // The tap stands last so that it is tried only when both checks pass, and the first one to
    // land ends the wait. Unlike PressUntilScreenGoes, this suits buttons that leave their screen
    // up.
    return RunUntil(engine, [&] {
        return TakesInput(screen) && control->gameObject().activeInHierarchy() &&
               input.TapControl(control->gameObject());
    });
}

void ShowCar(platform::Engine& engine, int index) {
    MenuUI* menu =
        UIController::instance ? UIController::instance->menu->GetComponent<MenuUI>() : nullptr;
    const int cars = static_cast<int>(CarManager::instance->carList.size());
    // One full circle is the most it turns, so an index that no car has cannot loop forever.
    for (int turns = 0; menu && turns < cars && CarManager::instance->SelectedCarIndex() != index;
         ++turns) {
        menu->NextCar();
        engine.RunFrame();
    }
}

namespace {
template <class Group>
void PutAtLevel(Group* group, int level) {
    // An empty chain must stop here, as the clamp below would get an upper bound of -1, under its
    // lower one.
    if (!group || group->elements.empty()) return;
    // Levels count from 1 and elements from 0: in a chain of five, level 3 gives index 2, level 9
    // gives 4 and level 0 gives 0.
    group->SetCurrentIndex(std::clamp(level - 1, 0, static_cast<int>(group->elements.size()) - 1));
    group->ApplyUpgrade();
}
}  // namespace

void SetUpgradeLevel(int level) {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    auto* groups = car ? car->modifyManager() : nullptr;
    if (!groups) return;
    PutAtLevel(groups->engineGroup.get(), level);
    PutAtLevel(groups->handlingGroup.get(), level);
    PutAtLevel(groups->airControlGroup.get(), level);
}

}  // namespace SimSteps
