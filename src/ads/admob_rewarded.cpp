/*
 * Carries a reward callback from the show request to the ad. Show stores it in every state but
 * Showing; if the ad is not loaded yet, ShowWaiting later passes the stored callback back into
 * Show, which then finds Loaded.
 */
#include "ads/admob_rewarded.h"

#include "platform/ads/ads_sdk.h"
#include "platform/ads/rewarded_ad.h"

namespace Quillon::AdMobIntegration {

AdmobRewarded::AdmobRewarded(std::string unitId, bool preloading)
    : FullScreenAdUnit(std::move(unitId), preloading) {
    // RequestLoad is pure virtual in the base, so the load can start only from this constructor.
    if (preloading) LoadAd();
}

void AdmobRewarded::Show(RewardCallback onReward) {
    switch (Status) {
        case RewardedStatus::NotLoaded:
            rewardCallback = std::move(onReward);
            LoadAd();
            showOnLoad = true;
            break;
        case RewardedStatus::Loading:
            // A second request during the load replaces the callback of the first, which is then
            // never called.
            rewardCallback = std::move(onReward);
            showOnLoad = true;
            break;
        case RewardedStatus::Loaded:
            // When ShowWaiting calls, onReward is a copy of rewardCallback, so this move puts the
            // same callback back.
            rewardCallback = std::move(onReward);
            if (adUnit) adUnit->Show(rewardCallback);
            Status = RewardedStatus::Showing;
            OnShow.Fire();
            break;
        case RewardedStatus::Showing:
            break;
    }
}

void AdmobRewarded::RequestLoad(LoadDone done) {
    platform::AdsSdk::Current().LoadRewarded(UnitID(), platform::AdRequest{}, std::move(done));
}

}  // namespace Quillon::AdMobIntegration
