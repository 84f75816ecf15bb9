/*
 * Credits the bonus through Earn, so it is reported like other income.
 */
#include "economy/paraekle.h"

#include "economy/coin_manager.h"
#include "services/coin_transaction.h"

void paraekle::coinekle() {
    CoinManager::Earn(kBonus, CoinTransaction::kDeveloper);
}
