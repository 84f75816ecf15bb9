/*
 * Reads and sets the stored diamond balance, announcing each set to the wallet's listeners.
 */
#include "economy/diamond_manager.h"

#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"

int DiamondManager::AMOUNT() {
    return platform::Settings::GetInt(kKey, 0);
}

void DiamondManager::SetAMOUNT(int value) {
    // Read before the write, or the difference would be 0.
    const int before = AMOUNT();
    platform::Settings::SetInt(kKey, value);
    WalletNotices::Current().changed.Fire(
        BalanceChange{kCurrency, platform::Mathf::SubtractSaturated(value, before), {}, value});
}
