#pragma once

#include "economy/wallet_notices.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

/// A text element that shows a balance of the wallet, formatted as every amount the player
/// sees. It takes the text element of its own object when created (and again if it has lost
/// it), refreshes whenever it is enabled and whenever the wallet changes that balance, shown or
/// hidden. It only shows: the balance is the wallet's.
class BalanceLabel : public platform::Component {
  public:
    Currency currency = Currency::Coin;
    platform::Ref<platform::Text> text;

    void UpdateText();

    void Awake() override;
    void OnEnable() override { UpdateText(); }
};
