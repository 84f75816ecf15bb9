#pragma once

#include <string>
#include <string_view>

#include "economy/wallet_notices.h"

/// The coin wallet. The balance lives in the settings store under "coin" and is never cached.
/// The game changes it only through Earn and Spend, each with the reason it happened: the wallet
/// stores the change, reports it to analytics (an "item_acquired" or "item_spent" of exactly
/// the coins that moved; the only place coins are reported) and then raises
/// WalletNotices::changed. So over any stretch of play the coins reported in, less those
/// reported out, are the balance's change.
class CoinManager {
  public:
    static constexpr const char* kKey = "coin";
    static constexpr Currency kCurrency = Currency::Coin;

    static int AMOUNT();
    /// Stores `value` as it is (no bounds) and tells the listeners, reporting nothing: for tools
    /// and tests that set a balance up.
    static void SetAMOUNT(int value);

    /// Adds `amount` (nothing below 1) for `transaction`, saturating; returns the coins that
    /// were added.
    static int Earn(int amount, std::string_view transaction);
    /// Takes `price` for `transaction`; false, and nothing changes, when the balance is short.
    /// A price below 1 costs nothing and succeeds.
    static bool Spend(int price, std::string_view transaction);
    /// Reports the balance an install holds when its analytics first start ("starting_coins"),
    /// once per install, so its reports add up to its balance from then on.
    static void ReportStartingBalance();

    /// "1.250 altın eksik" when the balance is short of `price`; empty when it is enough.
    static std::string MissingText(int price);

  private:
    static void Store(int balance, int amount, std::string_view transaction);
};
