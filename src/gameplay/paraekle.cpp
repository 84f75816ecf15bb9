#include "gameplay/paraekle.h"

#include "gameplay/coin_manager.h"

void paraekle::coinekle() { CoinManager::SetAMOUNT(CoinManager::AMOUNT() + kBonus); }
