/*
 * Adds the fixed kBonus to the wallet with a saturating add.
 */
#include "gameplay/paraekle.h"

#include "gameplay/coin_manager.h"
#include "platform/core/mathf.h"

void paraekle::coinekle() { CoinManager::SetAMOUNT(platform::Mathf::AddSaturated(CoinManager::AMOUNT(), kBonus)); }
