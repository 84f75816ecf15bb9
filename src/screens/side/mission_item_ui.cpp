/*
 * Drives one mission row: setters write its texts, stars and controls, and Update moves the bar
 * towards ProgressValue frame by frame. Parts that are not bound are skipped.
 */
#include "screens/side/mission_item_ui.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/utils.h"

void MissionItemUI::Awake() {
    if (progress) progress->SetValueWithoutNotify(0.0f);
    if (title) title->resizeTextForBestFit = true;
    if (star) star->SetActive(false);
    if (starEmpty) starEmpty->SetActive(false);
}

void MissionItemUI::Update() {
    if (!progress) return;
    // The step is a share of the remaining distance and grows with the bar's maximum. At 60 frames
    // a second a maximum of 12 covers a tenth of it per frame, and 120 or more arrives at once;
    // the clamp prevents overshooting.
    const float t =
        std::clamp(progress->maxValue() * platform::Time::deltaTime() * 0.5f, 0.0f, 1.0f);
    progress->SetValueWithoutNotify(progress->value() + (ProgressValue - progress->value()) * t);
}

void MissionItemUI::SetTitle(const std::string& text) {
    if (title) title->text = text;
}

void MissionItemUI::SetProgress(float value, float maxValue) {
    ProgressValue = value;
    if (!progress) return;
    progress->SetValueWithoutNotify(0.0f);
    progress->SetMaxValue(maxValue);
}

void MissionItemUI::SetPrize(int value) {
    if (prize) prize->text = Tavrino::Utils::IntToString(value, 0);
}

void MissionItemUI::SetStar(int active, int max) {
    if (!starLayout || !star || !starEmpty) return;
    const auto& children = starLayout->transform().children();
    // Children 0 and 1 are the templates and must survive; the rest are copies from an earlier
    // call.
    for (size_t i = 2; i < children.size(); ++i) Destroy(children[i]->gameObject());
    for (int i = 0; i < max; ++i)
        Instantiate(i < active ? *star : *starEmpty, starLayout.get()).SetActive(true);
}

void MissionItemUI::Take() {
    if (takeEvent) takeEvent();
}

// Exactly one of the three is shown for any pair of arguments, which lets them share one place in
// the row.
void MissionItemUI::SetControls(bool completedAll, bool ready) {
    if (completed) completed->SetActive(completedAll);
    if (take) take->SetActive(!completedAll && ready);
    if (takeDisabled) takeDisabled->SetActive(!completedAll && !ready);
}
