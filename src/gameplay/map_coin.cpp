/*
 * Shows a coin's value on its label, then pays it out on the first touch by a Player collider,
 * with sound and haptics. Removal is left to the taking animation when there is one.
 */
#include "gameplay/map_coin.h"

#include "audio/sound_manager.h"
#include "gameplay/game_play_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider2d.h"
#include "platform/video/world_text.h"
#include "services/haptics.h"

void MapCoin::Start() {
    if (platform::WorldText* text = label.get()) text->text = "+" + std::to_string(amount);
    if (platform::GameObject* canvas = labelCanvas.get()) canvas->SetActive(false);
}

void MapCoin::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    auto* box = GetComponent<platform::BoxCollider2D>();
    if (!box || !box->enabled()) return;  // taken already: another of the car's colliders
    // The disabled box is the taken mark, so it is set before the payout; a coin without a box
    // pays nothing.
    box->SetEnabled(false);
    GamePlayManager::TakeCoins(amount);
    if (SoundManager* sound = SoundManager::instance.get())
        if (sound->coin) sound->coin->Play();
    Haptics::Pulse(Haptics::Kind::Coin);
    if (platform::Component* animation = takeAnimation.get())
        animation->SetEnabled(true);  // it removes the coin when it ends
    else
        Destroy(gameObject());
}
