#pragma once

#include <string>
#include "economy/balance_label.h"

#include "economy/balance_label.h"

/// A label of the coin balance. The balance lives in the settings store under "coin" and is
/// never cached; writing it refreshes every coin label, shown or hidden. No bounds are applied:
/// callers check the price before spending.
class CoinManager : public BalanceLabel {
  public:
    static constexpr const char* kKey = "coin";

    static int AMOUNT();
    static void SetAMOUNT(int value);
    /// UpdateText on every CoinManager that exists, active or not.
    static void UpdateAllTexts();
    /// "1.250 altın eksik" when the balance is short of `price`; empty when it is enough.
    static std::string MissingText(int price);

  protected:
    int Balance() const override { return AMOUNT(); }
};
