#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

/// A text element that shows a stored balance, formatted as every amount the player sees.
/// It takes the text element of its own object when created (and again if it has lost it),
/// and refreshes whenever it is enabled, so a screen shown again shows the current balance.
class BalanceLabel : public platform::Component {
public:
    platform::Ref<platform::Text> text;

    void UpdateText();

    void Awake() override;
    void OnEnable() override { UpdateText(); }

protected:
    virtual int Balance() const = 0;
};
