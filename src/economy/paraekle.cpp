/*
 * Adds kBonus through SetAMOUNT, so the coin labels refresh too.
 */
#include "economy/paraekle.h"

#include "economy/coin_manager.h"
#include "platform/core/mathf.h"

void paraekle::coinekle() {
    CoinManager::SetAMOUNT(platform::Mathf::AddSaturated(CoinManager::AMOUNT(), kBonus));
}
