/*
 * Copies the ledger's distance into the label while a run is being played; otherwise the last text
 * stays.
 */
#include "screens/hud/distance_ui.h"

#include <string>

#include "gameplay/game_play_manager.h"
#include "platform/ui/text.h"

void DistanceUI::Update() {
    GamePlayManager* game = GamePlayManager::instance.get();
    if (!game || !game->isPlaying()) return;
    if (platform::Text* label = textUI.get())
        label->text = std::to_string(game->ledger().Distance()) + "m";
}
