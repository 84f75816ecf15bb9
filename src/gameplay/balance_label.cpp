/*
 * Writes the formatted Balance() into the object's text element, or does nothing when none is
 * found.
 */
#include "gameplay/balance_label.h"

#include "services/utils.h"

void BalanceLabel::Awake() { text = GetComponent<platform::Text>(); }

void BalanceLabel::UpdateText() {
    if (!text) text = GetComponent<platform::Text>();
    if (platform::Text* label = text.get()) label->text = Tavrino::Utils::IntToString(Balance(), 0);
}
