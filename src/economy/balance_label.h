#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

/// A text element that shows a stored balance, formatted as every amount the player sees.
/// It takes the text element of its own object when created (and again if it has lost it),
/// and refreshes whenever it is enabled, so a screen shown again shows the current balance.
class BalanceLabel : public platform::Component {
  public:
    platform::Ref<platform::Text> text;

    BalanceLabel();
    ~BalanceLabel() override;
    BalanceLabel(const BalanceLabel&) = delete;
    BalanceLabel& operator=(const BalanceLabel&) = delete;

    void UpdateText();

    void Awake() override;
    void OnEnable() override { UpdateText(); }

  protected:
    virtual int Balance() const = 0;

    /// UpdateText on every label of kind `Label` that exists, shown or hidden. The labels keep
    /// their own list: a balance changes with every coin taken, and searching the whole scene
    /// for a handful of labels each time costs more than the rest of the frame.
    template <class Label>
    static void UpdateAllOf() {
        for (BalanceLabel* label : Existing())
            if (auto* of = dynamic_cast<Label*>(label)) of->UpdateText();
    }

  private:
    static std::vector<BalanceLabel*>& Existing();
};
