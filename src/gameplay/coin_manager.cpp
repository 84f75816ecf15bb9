#include "gameplay/coin_manager.h"

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"
#include "services/haptics.h"

int CoinManager::AMOUNT() {
    return platform::Settings::GetInt(kKey, 0);
}

void CoinManager::SetAMOUNT(int value) {
    // Coins only ever go down when they are spent: the purchase is felt in hand.
    if (value < AMOUNT()) Haptics::Pulse(Haptics::Kind::Purchase);
    platform::Settings::SetInt(kKey, value);
    UpdateAllTexts();
}

void CoinManager::UpdateAllTexts() {
    UpdateAllOf<CoinManager>();
}
