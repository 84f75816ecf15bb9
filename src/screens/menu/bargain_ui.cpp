/*
 * Runs a timed tapping round for a partial coin refund. Show sets the time, the total and the
 * starting percentage, and the first press starts the countdown and hides the close button. Taps
 * raise sliderValue while Update drains it and lets the slider follow. When the time is up, Finish
 * turns sliderValue into refundAmount and shows the accept button, and Accept pays that amount
 * out.
 */
#include "screens/menu/bargain_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/coin_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/coin_transaction.h"
#include "services/utils.h"
#include "ui/ui_controller.h"

namespace {

// Each tap adds this many percentage points.
constexpr float kTapStep = 0.8f;
// The countdown ends in the first frame with at most this many seconds left.
constexpr float kEndThreshold = 0.01f;

void SetButtonShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A value just below zero, such as
// -0.4, floors to -1 with a rest of 0.6 and gives 0.
int BargainUI::RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    if (rest > 0.5) return static_cast<int>(floor) + 1;
    if (rest < 0.5) return static_cast<int>(floor);
    const auto whole = static_cast<long long>(floor);
    return static_cast<int>(whole % 2 == 0 ? whole : whole + 1);
}

void BargainUI::Show(int totalCoin_, int maxDiscount, int discountStart, float time_) {
    time = time_;
    totalCoin = totalCoin_;
    sliderValue = static_cast<float>(discountStart);
    if (slider) {
        slider->SetMaxValue(static_cast<float>(maxDiscount));
        slider->SetValueWithoutNotify(sliderValue);
    }
    WriteTime();
    WriteDiscount(1);
    if (UIController* ui = UIController::instance.get()) ui->ShowUI(&gameObject());
}

void BargainUI::OnEnable() {
    started = false;
    completed = false;
    SetButtonShown(close, true);
    SetButtonShown(accept, false);
}

void BargainUI::OnPointerDown(const platform::PointerEventData&) {
    // After Finish, completed blocks another round until OnEnable clears it.
    if (started || completed) return;
    started = true;
    SetButtonShown(close, false);
}

void BargainUI::OnPointerTap(const platform::PointerEventData&) {
    if (started) sliderValue += kTapStep;
}

void BargainUI::Update() {
    if (!started) return;
    const float dt = platform::Time::deltaTime();
    time -= dt;
    WriteTime();
    if (slider) {
        const float max = slider->maxValue();
        // The share of the gap closed this frame: with a maximum of 20 and a frame of 0.02 s it is
        // 0.4. The clamp keeps a long frame from overshooting the target.
        const float t = std::clamp(max * dt, 0.0f, 1.0f);
        slider->SetValueWithoutNotify(slider->value() + (sliderValue - slider->value()) * t);
        // The target loses half the maximum per second: with a maximum of 20 that is 10 points, so
        // 12.5 taps a second hold it level.
        sliderValue = std::clamp(sliderValue - dt * max * 0.5f, 0.0f, max);
    }
    WriteDiscount(2);
    if (time <= kEndThreshold) Finish();
}

// The refund is sliderValue percent of totalCoin: 12.5 of 1000 coins gives 125.
void BargainUI::Finish() {
    started = false;
    completed = true;
    // The target the taps reached counts, not the slider still catching up with it.
    refundAmount = RoundHalfToEven(static_cast<double>(sliderValue) * totalCoin / 100.0);
    SetButtonShown(accept, true);
    if (accept)
        if (auto* label = accept->gameObject().GetComponentInChildren<platform::Text>(true))
            label->text = std::to_string(refundAmount) + " ALTINI GERİ AL";
}

void BargainUI::Accept() {
    CoinManager::Earn(refundAmount, CoinTransaction::kRefund);
    if (UIController* ui = UIController::instance.get()) ui->HideUI(&gameObject());
}

void BargainUI::Close() {
    if (UIController* ui = UIController::instance.get()) ui->HideUI(&gameObject());
    started = false;
}

void BargainUI::WriteTime() {
    if (timeText) timeText->text = std::to_string(RoundHalfToEven(time)) + " SANİYE KALDI";
}

void BargainUI::WriteDiscount(int decimals) {
    const float value = slider ? slider->value() : sliderValue;
    if (discountText)
        discountText->text = "%" + Tavrino::Utils::FloatToString(value, decimals) + " İNDİRİM";
}
