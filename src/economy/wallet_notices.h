#pragma once

#include <string>

#include "platform/core/engine_module.h"
#include "platform/core/event.h"

namespace platform {
class Engine;
}

/// The player's two balances.
enum class Currency { Coin, Diamond };

/// One change of a balance.
struct BalanceChange {
    Currency currency = Currency::Coin;
    /// Coins added; negative when spent.
    int amount = 0;
    /// Why, as analytics name it ("pickup", "engine_upgraded"); empty for a plain set.
    std::string transaction;
    /// The balance after the change.
    int balance = 0;
};

/// What the wallet tells the game: every change of a balance, raised once by the wallet after it
/// is stored. The balance labels and every "altın eksik" text listen, with themselves as owner.
class WalletNotices : public platform::EngineModule {
  public:
    explicit WalletNotices(platform::Engine&) {}

    /// The running engine's notices (made on first use).
    static WalletNotices& Current();

    platform::Event<const BalanceChange&> changed;
};
