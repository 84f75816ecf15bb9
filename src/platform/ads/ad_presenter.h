#pragma once

#include <functional>

#include "platform/ads/ad_types.h"
#include "platform/ads/ads_config.h"

namespace platform {

/// A full-screen house ad to put on the screen. The presenter calls the three callbacks (on the
/// main thread) to say what happened; they may be called after the network is gone.
struct AdPresentation {
    AdId id = 0;
    AdFormat format = AdFormat::Interstitial;
    HouseAd ad;
    /// Real seconds the countdown runs before the close control is offered (interstitials) or
    /// before closing pays the reward (rewarded ads).
    double countdownSeconds = 0.0;
    /// Rewarded ads may be closed during the countdown (forfeiting the reward); interstitials
    /// show their close control only once it has run out.
    bool closableDuringCountdown = false;
    std::function<void()> countdownEnded;
    std::function<void()> closePressed;
    std::function<void()> clicked;
};

/// A banner house ad to keep on the screen until HideBanner.
struct BannerPresentation {
    AdId id = 0;
    HouseAd ad;
    AdPosition position = AdPosition::Bottom;
    AdSize size;
    std::function<void()> clicked;
};

/// Where the local ad network's ads are drawn: the UI implements it. Every call comes on the
/// main thread.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    /// Puts the ad over everything and counts its countdown down in real (unscaled) time:
    /// countdownEnded when it has run out, closePressed when the player presses close.
    virtual void Present(const AdPresentation& presentation) = 0;
    /// Takes full-screen ad `id` off the screen (closed, or destroyed by its owner).
    virtual void Dismiss(AdId id) = 0;
    virtual void ShowBanner(const BannerPresentation& banner) = 0;
    virtual void HideBanner(AdId id) = 0;
    /// Once a frame, with the frame's real seconds.
    virtual void Update(float /*unscaledDeltaSeconds*/) {}
};

}  // namespace platform
