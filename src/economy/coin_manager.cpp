#include "economy/coin_manager.h"

#include "services/utils.h"

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"

int CoinManager::AMOUNT() {
    return platform::Settings::GetInt(kKey, 0);
}

void CoinManager::SetAMOUNT(int value) {
    platform::Settings::SetInt(kKey, value);
    UpdateAllTexts();
}

void CoinManager::UpdateAllTexts() {
    UpdateAllOf<CoinManager>();
}

std::string CoinManager::MissingText(int price) {
    const long long missing = static_cast<long long>(price) - AMOUNT();
    if (missing <= 0) return std::string();
    return Tavrino::Utils::IntToString(static_cast<int>(missing), 0) + " altın eksik";
}
