/*
 * Writes the wallet's coin or diamond balance into a text element.
 */
#include "screens/kit/balance_label.h"

#include "economy/coin_manager.h"
#include "economy/diamond_manager.h"
#include "services/utils.h"

void BalanceLabel::Awake() {
    text = GetComponent<platform::Text>();
    WalletNotices::Current().changed.Add(*this, [this](const BalanceChange& change) {
        // The currency is read when the notice arrives, so it may still be set after Awake has
        // run; changes of the other balance are skipped.
        if (change.currency == currency) UpdateText();
    });
}

void BalanceLabel::UpdateText() {
    if (!text) text = GetComponent<platform::Text>();
    const int balance =
        currency == Currency::Diamond ? DiamondManager::AMOUNT() : CoinManager::AMOUNT();
    if (platform::Text* label = text.get()) label->text = Tavrino::Utils::IntToString(balance, 0);
}
