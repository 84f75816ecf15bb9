/*
 * Carries a run from the loading screen through play to its end, then back to the garage or into a
 * retry. StartLevel leads to StartLevelFirst, which readies the car, the ledger and a copy of the
 * chosen map, and after a pause to StartLevelSecond, which shows the game screen and starts the
 * sound. The static pay and count calls reach the manager through the shared instance and write
 * its ledger. GameOver closes that ledger and stops time, and ClearLevel must run before another
 * run starts, since it removes the old map and sets time going again.
 */
#include "gameplay/game_play_manager.h"

#include "platform/ui/ui_system.h"

#include "audio/sound_manager.h"
#include "economy/coin_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/friend_race.h"
#include "gameplay/map_manager.h"
#include "gameplay/play_notices.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/ui/ui_system.h"
#include "platform/video/parallax_layer.h"
#include "platform/video/position_constraint.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "ui/ui_controller.h"
#include "vehicle/car_controller2d.h"

namespace {
constexpr float kSetUpPause = 0.5f;

// Null when no car is selected or it has no controller or engine sound, so callers test the result
// before using it.
platform::AudioSource* EngineSource() {
    Car* car = CarManager::Selected();
    auto* drive = car ? car->controller() : nullptr;
    return drive ? drive->engineSource() : nullptr;
}

const char* TransactionOf(RunCoins source) {
    switch (source) {
        case RunCoins::Pickup:
            return CoinTransaction::kPickup;
        case RunCoins::Distance:
            return CoinTransaction::kDistance;
        case RunCoins::Trick:
            return CoinTransaction::kTrick;
        case RunCoins::Doubling:
            return CoinTransaction::kDoubling;
        case RunCoins::Mark:
            return CoinTransaction::kDailyMark;
    }
    // Reached only by a value outside the cases above, which is then reported as a pickup.
    return CoinTransaction::kPickup;
}

}  // namespace

platform::Ref<GamePlayManager> GamePlayManager::instance;

void GamePlayManager::Awake() {
    instance = this;
}

// The ledger books what Earn returned, not what was asked: if 100 is asked and 80 comes back, 80
// is booked. With no manager alive the wallet is still paid and only the booking is skipped.
int GamePlayManager::Pay(RunCoins source, int coins) {
    const int paid = CoinManager::Earn(coins, TransactionOf(source));
    if (GamePlayManager* game = instance.get()) game->m_ledger.AddCoins(source, paid);
    return paid;
}

void GamePlayManager::TakeCoins(int amount) {
    Pay(RunCoins::Pickup, amount);
    // Listeners hear the amount picked up, which can differ from what Pay returned.
    PlayNotices::Current().coinsTaken.Fire(amount);
}

void GamePlayManager::TakeFuelCan() {
    if (GamePlayManager* game = instance.get()) game->m_ledger.CountFuelCan();
    PlayNotices::Current().fuelCanTaken.Fire();
}

void GamePlayManager::CountTrick() {
    if (GamePlayManager* game = instance.get()) game->m_ledger.CountTrick();
}

void GamePlayManager::Update() {
    if (!m_isPlaying) return;
    Map* map = instantiatedMap.get();
    Car* car = CarManager::Selected();
    if (!map || !car || !map->startPosition) return;
    // Signed, in world units: a start at x = 10 and a car at 250 give 240, and a car behind the
    // start gives a negative value. Once GameOver clears m_isPlaying, the last value stays.
    m_ledger.distanceDriven =
        car->transform().position().x - map->startPosition->transform().position().x;
}

void GamePlayManager::StartLevel(bool withoutLoading) {
    m_awayPause = false;  // an absence before this run is not one from it
    // Set before the loading screen, well ahead of m_isPlaying, so that OnApplicationPause also
    // notices an absence during set-up.
    m_runUnderWay = true;
    if (withoutLoading) {
        StartLevelFirst();
        return;
    }
    UIController& ui = *UIController::instance;
    ui.ShowUI(
        ui.loading,
        [this] { Invoke("StartLevelFirst", &GamePlayManager::StartLevelFirst, kSetUpPause); },
        false);
}

void GamePlayManager::StartLevelFirst() {
    m_isPlaying = true;
    Car* car = CarManager::Selected();
    if (car && car->controller()) {
        car->controller()->fuel.Fill();
        car->controller()->followsPedals = true;
    }
    // Emptied here and not in ClearLevel, so the last run's figures stay readable until a new one
    // begins.
    m_ledger.Reset();

    Map* prototype = MapManager::instance ? MapManager::instance->selectedMap.get() : nullptr;
    if (prototype) {
        // The run plays on a copy, and ClearLevel destroys that copy alone, leaving the selected
        // map for the next run. Without a selected map the set-up goes on and the later steps test
        // for null.
        platform::GameObject& copy = Instantiate(prototype->gameObject());
        copy.SetActive(true);
        instantiatedMap = copy.GetComponent<Map>();
    }
    Map* map = instantiatedMap.get();
    if (map && gameBackground) gameBackground->sprite = map->background;
    // This is the same start position Update measures from, so the distance counts from where the
    // car is put down.
    if (car && map && map->startPosition) car->Respawn(map->startPosition->transform());
    if (menu) menu->SetActive(false);
    if (gameplay) gameplay->SetActive(true);
    // The run's instruments are ready before the loading screen goes.
    if (UIController::instance && UIController::instance->gameplay)
        platform::Engine::Current().Module<platform::UISystem>().PreparePictures(
            *UIController::instance->gameplay);
    if (cameraConstraint && car)
        cameraConstraint->SetSources(
            {{platform::Ref<platform::GameObject>(&car->gameObject()), 1.0f}});
    Analytics::LogGameStart(map ? map->mapName : std::string());
    Invoke("StartLevelSecond", &GamePlayManager::StartLevelSecond, kSetUpPause);
}

void GamePlayManager::StartLevelSecond() {
    UIController& ui = *UIController::instance;
    // StartLevel(true) raises no loading screen itself, so whether one is up depends on the
    // caller; Retry has shown it by then.
    if (ui.loading->activeSelf()) ui.HideUI(ui.loading, false);
    ui.ShowUI(ui.gameplay, false);
    if (auto* engine = EngineSource()) engine->Play();
    if (SoundManager* sound = SoundManager::instance.get()) {
        const Map* map = instantiatedMap.get();
        sound->PlayGameMusic(map ? map->music : std::string());
        if (sound->menuMusic) sound->menuMusic->Stop();
    }
}

void GamePlayManager::GameOver(RunEnd reason) {
    // A run ends once, and never while it is paused (the frozen game is the pause's mark): the
    // check that ended it runs again once the run goes on.
    if (!m_isPlaying || platform::Time::timeScale() == 0.0f) return;
    Map* map = instantiatedMap.get();
    // Close must come before SetMaxDistance, because it needs the best from before this run: with
    // a best of 800 and a run of 950, it is handed 800. Swapped, it would be given a figure this
    // run had already touched.
    m_ledger.Close(reason, map ? map->MaxDistance() : 0);
    if (map) {
        map->SetMaxDistance(m_ledger.Distance());
        map->SetTotalPlayCount(platform::Mathf::AddSaturated(map->TotalPlayCount(), 1));
    }
    // Fired after the ledger is closed and the map's figures are stored, but while isPlaying() is
    // still true, so listeners see the finished run as the one in play.
    PlayNotices::Current().runEnded.Fire();
    m_isPlaying = false;
    m_runUnderWay = false;
    platform::Time::SetTimeScale(0.0f);
    UIController& ui = *UIController::instance;
    ui.HideUI(ui.gameplay, true);
    ui.ShowUI(ui.gameover, true);
    if (auto* engine = EngineSource()) engine->Stop();
}

// Asking uses the mark up even when the answer is false, so call it only when the pause screen
// could open at once; an earlier call would lose the absence.
bool GamePlayManager::TakeAwayPause() {
    const bool take = m_awayPause && m_isPlaying;
    m_awayPause = false;
    return take;
}

void GamePlayManager::OnApplicationPause(bool paused) {
    // Only a run that is moving (or being set up behind the loading screen) needs stopping; a
    // paused or ended one waits as it is.
    if (paused && m_runUnderWay && platform::Time::timeScale() > 0.0f) m_awayPause = true;
}

void GamePlayManager::ClearLevel() {
    m_isPlaying = false;
    m_runUnderWay = false;
    m_awayPause = false;
    // A run left within its first half second must not be revealed after it is gone.
    CancelInvoke("StartLevelSecond");
    // GameOver leaves the time scale at 0, and without this the garage or the next run would stay
    // frozen.
    platform::Time::SetTimeScale(1.0f);
    if (Map* map = instantiatedMap.get()) Destroy(map->gameObject());
    instantiatedMap.reset();
    // Undoes what StartLevelFirst switched on, so the pedals do not drive the car in the garage.
    if (Car* car = CarManager::Selected(); car && car->controller())
        car->controller()->followsPedals = false;
    if (Car* car = CarManager::Selected(); car && menuCarPosition)
        car->Respawn(menuCarPosition->transform());
    if (SoundManager* sound = SoundManager::instance.get()) {
        if (sound->gameMusic) sound->gameMusic->Stop();
        if (sound->menuMusic) sound->menuMusic->Play();
    }
}

void GamePlayManager::GoToMenu() {
    // The friend's race is ended here and not inside ClearLevel, because Retry calls ClearLevel
    // too and must keep the friend's ghost.
    ClearLevel();
    FriendRace::Current().End();  // a race from a link lasts until the garage
    if (menu) menu->SetActive(true);
    if (gameplay) gameplay->SetActive(false);
    // Otherwise the camera keeps following the car and the garage's views cannot move it.
    if (cameraConstraint && garageCameraTarget)
        cameraConstraint->SetSources({{garageCameraTarget, 1.0f}});
}

void GamePlayManager::Retry() {
    UIController& ui = *UIController::instance;
    ui.ShowUI(
        ui.loading,
        [this] {
            platform::Time::SetTimeScale(1.0f);
            // Clearing has to come first: it resets the run flags, cancels a pending
            // StartLevelSecond and destroys the current map. Done after StartLevel, it would undo
            // the new run. Both wait for the callback from the loading screen.
            ClearLevel();
            StartLevel(true);
        },
        true);
}
