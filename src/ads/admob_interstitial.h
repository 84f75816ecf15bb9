#pragma once

#include <string>

#include "ads/ad_status.h"
#include "ads/full_screen_ad_unit.h"

namespace platform {
class InterstitialAd;
}

namespace Quillon::AdMobIntegration {

/// An interstitial unit: a show request without a loaded ad becomes a load, then a show.
class AdmobInterstitial : public FullScreenAdUnit<platform::InterstitialAd, InterstitialStatus> {
  public:
    /// With `preloading`, starts loading at once.
    AdmobInterstitial(std::string unitId, bool preloading);

    /// NotLoaded: load and show when loaded. Loading: show when loaded. Loaded: show now.
    /// Showing: show again.
    void Show();

  protected:
    void RequestLoad(LoadDone done) override;
    void ShowWaiting() override { Show(); }
};

}  // namespace Quillon::AdMobIntegration
