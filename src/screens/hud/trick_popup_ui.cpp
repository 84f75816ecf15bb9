/*
 * Shows the text of each trickPaid notice on a label, driven by one clock: Show sets m_shownFor to
 * zero, Update runs it up to showSeconds, and OnEnable starts it there, so nothing shows at first.
 */
#include "screens/hud/trick_popup_ui.h"

#include <algorithm>

#include "gameplay/play_notices.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

void TrickPopupUI::Awake() {
    PlayNotices::Current().trickPaid.Add(*this, [this](const std::string& text) { Show(text); });
}

void TrickPopupUI::OnEnable() {
    m_shownFor = showSeconds;
    if (textUI) textUI->text.clear();
}

void TrickPopupUI::Show(const std::string& text) {
    m_shownFor = 0.0f;
    if (textUI) textUI->text = text;
}

void TrickPopupUI::Update() {
    platform::Text* label = textUI.get();
    if (!label || m_shownFor >= showSeconds) return;
    m_shownFor += platform::Time::deltaTime();
    // Pops in a little large, settles, and fades over the last third.
    const float pop = std::max(0.0f, 1.0f - m_shownFor / 0.15f);
    label->transform().SetLocalScale({1.0f + 0.25f * pop, 1.0f + 0.25f * pop});
    // With showSeconds at 1.8 the alpha stays clamped at 1 until 1.2 s; at 1.5 s it is 0.5.
    label->color.a = std::clamp(3.0f * (1.0f - m_shownFor / showSeconds), 0.0f, 1.0f);
    if (m_shownFor >= showSeconds) label->text.clear();
}
