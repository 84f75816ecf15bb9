/*
 * Puts a named overlay on screen and hands back a function that tells when it is ready. The caller
 * polls that function until it returns true. An empty function means that the name is unknown or
 * that the overlay could not be put up, so it has to be tested before it is called.
 */
#include "scenes/shot_showcase.h"

#include <memory>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas_group.h"
#include "scenes/ad_overlay_presenter.h"
#include "ui/popup_ui.h"
#include "ui/ready_popups.h"

namespace {

// The returned check looks the popup up again on every call, so a popup that has gone away gives
// false. It waits for full opacity and accepted input, which a popup still fading in does not
// have.
std::function<bool()> ShowPopup() {
    if (!Tavrino::PopupUI::instance) return {};
    ReadyPopups::NotEnoughMoney("Bu arabayı satın almak için yeterli altın yok.");
    return [] {
        Tavrino::PopupUI* popups = Tavrino::PopupUI::instance.get();
        if (!popups || !popups->IsShowed() || !popups->popup) return false;
        auto* group = popups->popup->GetComponent<platform::CanvasGroup>();
        return group && group->alpha == 1.0f && group->acceptsInput;
    };
}

std::function<bool()> ShowAd(platform::Engine& engine) {
    auto presenter = AdOverlayPresenter::Install(engine);
    if (!presenter) return {};
    // The cast is to a reference, so a network of another type throws std::bad_cast instead of
    // giving an empty result.
    const auto& config =
        dynamic_cast<platform::LocalAdNetwork&>(platform::AdsSdk::Current().network()).config();
    if (config.houseAds.empty()) return {};
    platform::AdPresentation shown;
    shown.id = ~platform::AdId{0};  // no network ad has this id
    shown.format = platform::AdFormat::Rewarded;
    shown.ad = config.houseAds.front();
    shown.countdownSeconds = config.rewardedCountdownSeconds;
    shown.closableDuringCountdown = true;
    presenter->Present(shown);
    // Laid out and drawn once the frame after it went up has run.
    const int64_t ready = engine.time().frameCount + 2;
    // Raised during frame 100, the ad counts as ready from frame 102. The engine is held by
    // reference and must outlive this function.
    return [presenter, ready, &engine] { return engine.time().frameCount >= ready; };
}

}  // namespace

std::function<bool()> ShotShowcase::Show(std::string_view name, platform::Engine& engine) {
    if (name == "popup") return ShowPopup();
    if (name == "ad") return ShowAd(engine);
    return {};
}
