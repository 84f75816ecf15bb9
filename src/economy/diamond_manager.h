#pragma once

#include "economy/balance_label.h"

/// A label of the diamond balance ("diamond" in the settings store). The game shows it but no
/// part of it changes it.
class DiamondManager : public BalanceLabel {
  public:
    static constexpr const char* kKey = "diamond";

    static int AMOUNT();
    static void SetAMOUNT(int value);
    /// UpdateText on every DiamondManager that exists, active or not.
    static void UpdateAllTexts();

  protected:
    int Balance() const override { return AMOUNT(); }
};
