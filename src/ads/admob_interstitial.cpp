/*
 * Shows an interstitial, turning a request that comes too early into the showOnLoad flag. When the
 * ad arrives, the base class sets Loaded, clears the flag and calls ShowWaiting, which enters Show
 * again and takes the Loaded branch. After a failed load the flag stays set, so the next
 * successful load shows the ad.
 */
#include "ads/admob_interstitial.h"

#include "platform/ads/ads_sdk.h"
#include "platform/ads/interstitial_ad.h"

namespace Quillon::AdMobIntegration {

AdmobInterstitial::AdmobInterstitial(std::string unitId, bool preloading)
    : FullScreenAdUnit(std::move(unitId), preloading) {
    // Called here and not in the base constructor, because LoadAd calls RequestLoad, which is
    // still pure virtual there.
    if (preloading) LoadAd();
}

void AdmobInterstitial::Show() {
    switch (Status) {
        case InterstitialStatus::NotLoaded:
            LoadAd();
            showOnLoad = true;
            break;
        case InterstitialStatus::Loading:
            showOnLoad = true;
            break;
        case InterstitialStatus::Loaded:
            if (adUnit) adUnit->Show();
            Status = InterstitialStatus::Showing;
            OnShow.Fire();
            break;
        case InterstitialStatus::Showing:
            if (adUnit) adUnit->Show();
            OnShow.Fire();
            break;
    }
}

void AdmobInterstitial::RequestLoad(LoadDone done) {
    platform::AdsSdk::Current().LoadInterstitial(UnitID(), platform::AdRequest{}, std::move(done));
}

}  // namespace Quillon::AdMobIntegration
