/*
 * Leaves a stopped run by fading its screen out, then either returning to the menu or retrying;
 * without a UIController neither does anything.
 */
#include "gameplay/run_exit.h"

#include "gameplay/game_play_manager.h"
#include "platform/core/game_object.h"
#include "ui/ui_controller.h"

void RunExit::ToGarage(platform::GameObject& screen) {
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    ui->HideUI(&screen, true);
    // The switch runs in the callback, behind the loading screen. Both managers are looked up
    // again there, since either may be gone by then.
    ui->ShowUI(
        ui->loading,
        [] {
            if (GamePlayManager* game = GamePlayManager::instance.get()) game->GoToMenu();
            // GoToMenu has put the game speed back to 1: from here fades count game time.
            if (UIController* shown = UIController::instance.get()) {
                shown->ShowUI(shown->menu, false);
                shown->HideUI(shown->loading, false);
            }
        },
        true);
}

void RunExit::Restart(platform::GameObject& screen) {
    UIController* ui = UIController::instance.get();
    if (!ui) return;
    ui->HideUI(&screen, true);
    if (GamePlayManager* game = GamePlayManager::instance.get()) game->Retry();
}
