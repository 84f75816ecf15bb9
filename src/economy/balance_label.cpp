/*
 * Registers each label from construction to destruction, so that a balance change can reach it.
 */
#include "economy/balance_label.h"

#include <algorithm>

#include "services/utils.h"

std::vector<BalanceLabel*>& BalanceLabel::Existing() {
    static std::vector<BalanceLabel*> labels;
    return labels;
}

BalanceLabel::BalanceLabel() {
    Existing().push_back(this);
}

BalanceLabel::~BalanceLabel() {
    std::erase(Existing(), this);
}

void BalanceLabel::Awake() {
    text = GetComponent<platform::Text>();
}

void BalanceLabel::UpdateText() {
    // A label is listed from its constructor on, so a refresh can come before Awake.
    if (!text) text = GetComponent<platform::Text>();
    if (platform::Text* label = text.get()) label->text = Tavrino::Utils::IntToString(Balance(), 0);
}
