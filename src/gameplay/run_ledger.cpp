#include "gameplay/run_ledger.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"

int RunLedger::Distance() const {
    // Clamped before the cast: a car flung past the int range must not wrap.
    return static_cast<int>(std::floor(std::clamp(distanceDriven, 0.0f, 2.0e9f)));
}

int RunLedger::Coins() const {
    int total = 0;
    for (int coins : m_coins) total = platform::Mathf::AddSaturated(total, coins);
    return total;
}

void RunLedger::AddCoins(RunCoins source, int coins) {
    int& booked = m_coins[Index(source)];
    booked = platform::Mathf::AddSaturated(booked, coins);
}
