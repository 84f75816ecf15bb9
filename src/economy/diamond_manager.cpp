/*
 * Keeps the diamond balance in the settings store; SetAMOUNT writes before refreshing because the
 * labels read it back.
 */
#include "economy/diamond_manager.h"

#include "platform/core/engine.h"
#include "platform/store/settings_store.h"

int DiamondManager::AMOUNT() {
    return platform::Settings::GetInt(kKey, 0);
}

void DiamondManager::SetAMOUNT(int value) {
    platform::Settings::SetInt(kKey, value);
    UpdateAllTexts();
}

void DiamondManager::UpdateAllTexts() {
    UpdateAllOf<DiamondManager>();
}
