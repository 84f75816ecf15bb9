/*
 * Decides at Start whether to ask for a rating and stores the answer. Rate and Never both set the
 * rated flag, which stops later prompts.
 */
#include "screens/side/rate_us_ui.h"

#include "platform/core/mathf.h"
#include "platform/device/device_service.h"
#include "platform/store/settings_store.h"
#include "ui/ui_controller.h"

int RateUsUI::SessionNumber() {
    return platform::Settings::GetInt("rusc", 0);
}

void RateUsUI::SetSessionNumber(int value) {
    platform::Settings::SetInt("rusc", value);
}

bool RateUsUI::IsRated() {
    return platform::Settings::GetInt("is_rated", 0) == 1;
}

void RateUsUI::SetIsRated(bool value) {
    platform::Settings::SetInt("is_rated", value ? 1 : 0);
}

void RateUsUI::Start() {
    const int session = SessionNumber();
    // The count is read before it is raised, so the first Start sees 0 and the prompt comes on the
    // 4th, 7th and 10th.
    if (session > 0 && session % 3 == 0 && !IsRated())
        if (UIController* ui = UIController::instance.get()) ui->ShowUI(wrapper);
    // Counted whether or not the prompt was shown, and held at the limit instead of overflowing.
    SetSessionNumber(platform::Mathf::AddSaturated(session, 1));
}

void RateUsUI::Rate() {
    SetIsRated(true);
    platform::Device::OpenURL("market://details?id=" + platform::Device::PackageIdentifier());
    Close();
}

void RateUsUI::Never() {
    SetIsRated(true);
    Close();
}

void RateUsUI::Close() {
    if (UIController* ui = UIController::instance.get()) ui->HideUI(wrapper);
}
