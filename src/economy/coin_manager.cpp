#include "economy/coin_manager.h"

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"

int CoinManager::AMOUNT() { return platform::Settings::GetInt(kKey, 0); }

void CoinManager::SetAMOUNT(int value) {
    platform::Settings::SetInt(kKey, value);
    UpdateAllTexts();
}

void CoinManager::UpdateAllTexts() {
    UpdateAllOf<CoinManager>();
}
