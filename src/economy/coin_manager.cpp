/*
 * Keeps the coin balance in the settings store and sends every change through Store, which saves
 * it and tells the listeners. Earn and Spend then report to analytics as well.
 */
#include "economy/coin_manager.h"

#include "platform/core/mathf.h"
#include "platform/store/settings_store.h"
#include "services/analytics.h"
#include "services/coin_transaction.h"
#include "services/utils.h"

namespace {
constexpr const char* kStartReportedKey = "coin_start_reported";
}

int CoinManager::AMOUNT() {
    return platform::Settings::GetInt(kKey, 0);
}

void CoinManager::SetAMOUNT(int value) {
    // The difference saturates because any value is accepted: going from -2000000000 to 2000000000
    // would overflow an int.
    Store(value, platform::Mathf::SubtractSaturated(value, AMOUNT()), {});
}

int CoinManager::Earn(int amount, std::string_view transaction) {
    if (amount <= 0) return 0;
    const int before = AMOUNT();
    const int after = platform::Mathf::AddSaturated(before, amount);
    // At the upper limit nothing is added, so nothing is stored, announced or reported.
    if (after == before) return 0;
    Store(after, after - before, transaction);
    Analytics::CoinAcquired(AcquisitionType::Soft, std::string(transaction), after - before);
    return after - before;
}

bool CoinManager::Spend(int price, std::string_view transaction) {
    if (price <= 0) return true;
    const int before = AMOUNT();
    if (before < price) return false;
    Store(before - price, -price, transaction);
    Analytics::CoinSpent(std::string(transaction), price);
    return true;
}

void CoinManager::ReportStartingBalance() {
    if (platform::Settings::GetInt(kStartReportedKey, 0) == 1) return;
    // Marked even when the balance is 0, so coins earned later are not reported again as starting
    // coins.
    platform::Settings::SetInt(kStartReportedKey, 1);
    if (const int balance = AMOUNT(); balance > 0)
        Analytics::CoinAcquired(AcquisitionType::Soft, CoinTransaction::kStartingCoins, balance);
}

// Saves before firing, so a listener that calls AMOUNT reads the new balance.
void CoinManager::Store(int balance, int amount, std::string_view transaction) {
    platform::Settings::SetInt(kKey, balance);
    WalletNotices::Current().changed.Fire(
        BalanceChange{kCurrency, amount, std::string(transaction), balance});
}

std::string CoinManager::MissingText(int price) {
    // Widened first, since subtracting a negative balance could overflow an int.
    const long long missing = static_cast<long long>(price) - AMOUNT();
    if (missing <= 0) return std::string();
    return Tavrino::Utils::IntToString(static_cast<int>(missing), 0) + " altın eksik";
}
