#pragma once

#include "economy/wallet_notices.h"

/// The diamond balance ("diamond" in the settings store). The game shows it but no part of it
/// changes it.
class DiamondManager {
  public:
    static constexpr const char* kKey = "diamond";
    static constexpr Currency kCurrency = Currency::Diamond;

    static int AMOUNT();
    /// Stores `value` as it is and tells the listeners.
    static void SetAMOUNT(int value);
};
