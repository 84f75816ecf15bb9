#include "screens/run/game_over_ui.h"

#include <algorithm>
#include <string>

#include "ads/reklam_script.h"
#include "economy/coin_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/distance_ui.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/run_exit.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/ui/text.h"
#include "platform/video/position_constraint.h"
#include "screens/run/finish_celebration.h"
#include "services/analytics.h"
#include "services/utils.h"

namespace {

int RunDistance() {
    return DistanceUI::instance ? DistanceUI::instance->Distance() : 0;
}

std::string RunMapName() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Map* map = game ? game->instantiatedMap.get() : nullptr;
    return map ? map->mapName : std::string();
}

int RunMapBest() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Map* map = game ? game->instantiatedMap.get() : nullptr;
    return map ? map->MaxDistance() : 0;
}

std::string SelectedCarModel() {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    return car ? car->model : std::string();
}

}  // namespace

int GameOverUI::EarnedCoins() {
    const int start =
        GamePlayManager::instance ? GamePlayManager::instance->CoinAmountInGameStart() : 0;
    return CoinManager::AMOUNT() - start;
}

bool GameOverUI::IsNewRecord(int metres) {
    const int best = GamePlayManager::instance ? GamePlayManager::instance->BestBeforeRun() : 0;
    return best > 0 && metres > best;
}

const char* GameOverUI::EndReasonText(RunEnd reason) {
    switch (reason) {
        case RunEnd::Fuel:
            return "BENZİN BİTTİ";
        case RunEnd::Flipped:
            return "ARABA DEVRİLDİ";
        case RunEnd::Finish:
            return "BİTİŞ ÇİZGİSİNİ GEÇTİN";
        case RunEnd::Unknown:
            break;
    }
    return "";
}

const char* GameOverUI::TitleText(RunEnd reason) {
    return reason == RunEnd::Finish ? "TEBRİKLER!" : "OYUN BİTTİ";
}

void GameOverUI::OnEnable() {
    ++m_gameOver;
    m_doubled = false;

    const bool rewardedReady = ReklamScript::RewardedReklamHazirMi();
    platform::Log::Info(std::string("Rewarded ad ready: ") + (rewardedReady ? "true" : "false"));
    if (x2CoinBtn) x2CoinBtn->SetActive(rewardedReady);
    if (rewardedReady) Analytics::LogRewardedAdOffer();

    if (positionConstraint) {
        _constraintOffset = positionConstraint->translationOffset;
        positionConstraint->translationOffset.x = constraintOffsetX;
    }

    const int metres = RunDistance();
    if (distance) distance->text = std::to_string(metres) + "m";
    ShowRunEnd(metres);
    ShowEarnedCoins();
    Analytics::LogGameOver(RunMapName(), SelectedCarModel(), metres, EarnedCoins());
    ReklamScript::InsterstitialGoster();
}

void GameOverUI::OnDisable() {
    // An ad answered after this screen has gone waits for the next game over, never a run.
    ReklamScript::InterstitialBeklemesiniBirak();
    if (positionConstraint) positionConstraint->translationOffset = _constraintOffset;
}

void GameOverUI::ExtraCoin() {
    if (!ReklamScript::RewardedReklamHazirMi()) return;
    Analytics::LogRewardedAdStart();
    platform::Ref<GameOverUI> self(this);
    const int gameOver = m_gameOver;
    ReklamScript::RewardedReklamGoster([self, gameOver] {
        if (GameOverUI* screen = self.get()) screen->DoubleCoins(gameOver);
    });
}

void GameOverUI::DoubleCoins(int gameOver) {
    // The earnings are measured against this run's start: once the screen has gone (a retry
    // has set a new start) or the bonus is booked, a late reward must not move coins.
    if (gameOver != m_gameOver || m_doubled || !isActiveAndEnabled()) return;
    m_doubled = true;
    if (x2CoinBtn) x2CoinBtn->SetActive(false);
    const int earned = EarnedCoins();
    Analytics::CoinAcquired(AcquisitionType::Soft, "extra_coin", earned);
    // The wallet only: the missions' coin counter counts coins picked up on the course.
    CoinManager::SetAMOUNT(platform::Mathf::AddSaturated(CoinManager::AMOUNT(), earned));
    ShowEarnedCoins();
    Analytics::LogRewardedAdComplete();
}

void GameOverUI::ShowEarnedCoins() {
    if (coin) coin->text = Tavrino::Utils::IntToString(EarnedCoins(), 0);
}

void GameOverUI::ShowRunEnd(int metres) {
    const RunEnd reason =
        GamePlayManager::instance ? GamePlayManager::instance->LastRunEnd() : RunEnd::Unknown;
    if (title) title->text = TitleText(reason);
    if (endReason) endReason->text = EndReasonText(reason);
    if (newRecord) newRecord->SetActive(IsNewRecord(metres));
    // The run has been recorded by now, so the map's best counts it.
    const int best = std::max(metres, RunMapBest());
    if (bestDistance) bestDistance->text = std::to_string(best) + "m";
    if (FinishCelebration* party = celebration.get()) {
        if (reason == RunEnd::Finish)
            party->Play();
        else
            party->Stop();
    }
}

void GameOverUI::Menu() {
    RunExit::ToGarage(gameObject());
}

void GameOverUI::Retry() {
    RunExit::Restart(gameObject());
}
