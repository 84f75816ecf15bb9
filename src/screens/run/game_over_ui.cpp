/*
 * Fills the game-over screen from the run's ledger each time it is enabled, and books the doubled
 * coins if a rewarded ad pays out. OnEnable starts a new game-over count, offers the ad, shifts
 * the camera, writes the texts, logs the run and asks for the interstitial; OnDisable undoes the
 * camera shift. ExtraCoin starts the rewarded ad, whose callback reaches DoubleCoins with the
 * count it was started under. The figures are read from the ledger when needed, not kept here, so
 * the coin text is written again after a payment.
 */
#include "screens/run/game_over_ui.h"

#include <algorithm>
#include <string>

#include "ads/reklam_script.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/run_exit.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "platform/video/position_constraint.h"
#include "screens/run/finish_celebration.h"
#include "services/analytics.h"
#include "services/utils.h"

namespace {

// Null when there is no game manager; the callers then fall back to 0 or RunEnd::Unknown, so the
// screen still fills in.
const RunLedger* Ledger() {
    GamePlayManager* game = GamePlayManager::instance.get();
    return game ? &game->ledger() : nullptr;
}

int RunDistance() {
    const RunLedger* ledger = Ledger();
    return ledger ? ledger->Distance() : 0;
}

std::string RunMapName() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Map* map = game ? game->instantiatedMap.get() : nullptr;
    return map ? map->mapName : std::string();
}

// Asks the map instantiated for the run, not the one selected in the menu; 0 when there is none.
int RunMapBest() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Map* map = game ? game->instantiatedMap.get() : nullptr;
    return map ? map->MaxDistance() : 0;
}

std::string SelectedCarModel() {
    Car* car = CarManager::Selected();
    return car ? car->model : std::string();
}

}  // namespace

int GameOverUI::EarnedCoins() {
    const RunLedger* ledger = Ledger();
    return ledger ? ledger->Coins() : 0;
}

// Equalling the best is not enough: with 420 m before, 420 gives false and 421 true. A best of 0
// means no earlier run to beat.
bool GameOverUI::IsNewRecord(int metres) {
    const RunLedger* ledger = Ledger();
    const int best = ledger ? ledger->BestBefore() : 0;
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

// The count goes up first, so a reward still on its way from an earlier game over no longer
// matches. Clearing m_doubled then opens this game over for one doubling.
void GameOverUI::OnEnable() {
    ++m_gameOver;
    m_doubled = false;

    // Read once, so the button and the logged offer agree even if the ad's state changes
    // meanwhile.
    const bool rewardedReady = ReklamScript::RewardedReklamHazirMi();
    platform::Log::Info(std::string("Rewarded ad ready: ") + (rewardedReady ? "true" : "false"));
    if (x2CoinBtn) x2CoinBtn->SetActive(rewardedReady);
    if (rewardedReady) Analytics::LogRewardedAdOffer();

    if (positionConstraint) {
        // Saved before x is overwritten; the other way round, OnDisable would put the shifted
        // offset back and the camera would stay aside.
        _constraintOffset = positionConstraint->translationOffset;
        positionConstraint->translationOffset.x = constraintOffsetX;
    }

    const int metres = RunDistance();
    if (distance) distance->text = std::to_string(metres) + "m";
    ShowRunEnd(metres);
    ShowEarnedCoins();
    // These are the coins before any doubling, which can come only later through the button.
    Analytics::LogGameOver(RunMapName(), SelectedCarModel(), metres, EarnedCoins());
    ReklamScript::InsterstitialGoster();
}

void GameOverUI::OnDisable() {
    // An ad answered after this screen has gone waits for the next game over, never a run.
    ReklamScript::InterstitialBeklemesiniBirak();
    if (positionConstraint) positionConstraint->translationOffset = _constraintOffset;
}

void GameOverUI::ExtraCoin() {
    // Asked again at the tap, since the ad that was ready when the button appeared may be gone by
    // now.
    if (!ReklamScript::RewardedReklamHazirMi()) return;
    Analytics::LogRewardedAdStart();
    // The reward arrives later, when this screen may no longer exist, so the callback holds a Ref
    // that it tests and a copy of the count. Reading m_gameOver inside the callback would give the
    // newer number and defeat the check in DoubleCoins.
    platform::Ref<GameOverUI> self(this);
    const int gameOver = m_gameOver;
    ReklamScript::RewardedReklamGoster([self, gameOver] {
        if (GameOverUI* screen = self.get()) screen->DoubleCoins(gameOver);
    });
}

// An ad started at count 3 and answered after the next game over finds 4 here and pays nothing.
void GameOverUI::DoubleCoins(int gameOver) {
    // The earnings are measured against this run's start: once the screen has gone (a retry
    // has set a new start) or the bonus is booked, a late reward must not move coins.
    if (gameOver != m_gameOver || m_doubled || !isActiveAndEnabled()) return;
    // From here on a second reward for the same game over stops at the check above. Without it the
    // next one would pay the already doubled sum: 120 coins become 240, then 480.
    m_doubled = true;
    if (x2CoinBtn) x2CoinBtn->SetActive(false);
    // The wallet and the ledger only: the missions' coin counter counts coins picked up on the
    // course.
    GamePlayManager::Pay(RunCoins::Doubling, EarnedCoins());
    ShowEarnedCoins();
    Analytics::LogRewardedAdComplete();
}

void GameOverUI::ShowEarnedCoins() {
    if (coin) coin->text = Tavrino::Utils::IntToString(EarnedCoins(), 0);
}

// Takes the metres from OnEnable, so the distance, the badge and the best all judge the same
// figure.
void GameOverUI::ShowRunEnd(int metres) {
    const RunLedger* ledger = Ledger();
    const RunEnd reason = ledger ? ledger->End() : RunEnd::Unknown;
    if (title) title->text = TitleText(reason);
    if (endReason) endReason->text = EndReasonText(reason);
    if (newRecord) newRecord->SetActive(IsNewRecord(metres));
    // The run has been recorded by now, so the map's best counts it.
    const int best = std::max(metres, RunMapBest());
    // Never less than the distance shown beside it: with no map the best counts as 0 and the run's
    // own metres stand.
    if (bestDistance) bestDistance->text = std::to_string(best) + "m";
    if (FinishCelebration* party = celebration.get()) {
        // Stop matters for the other endings too: the pieces are put away if an earlier party was
        // cut short when the screen closed.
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
