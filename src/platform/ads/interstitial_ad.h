#pragma once

#include "platform/ads/full_screen_ad.h"

namespace platform {

/// A loaded interstitial: made by AdsSdk::LoadInterstitial.
class InterstitialAd : public FullScreenAd {
  public:
    InterstitialAd(std::weak_ptr<AdRouter> router, AdId id) : FullScreenAd(std::move(router), id) {}
    /// Puts the ad on the screen; OnAdFullScreenContentClosed follows when the user closes it.
    void Show() { ShowOnNetwork(); }
};

}  // namespace platform
