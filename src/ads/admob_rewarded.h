#pragma once

#include <functional>
#include <string>

#include "ads/ad_status.h"
#include "ads/full_screen_ad_unit.h"

namespace platform {
class RewardedAd;
}

namespace Quillon::AdMobIntegration {

/// A rewarded unit. The reward reaches the caller only through the callback of an accepted
/// show request, which the SDK calls when the user has earned it.
class AdmobRewarded : public FullScreenAdUnit<platform::RewardedAd, RewardedStatus> {
  public:
    using RewardCallback = std::function<void(const platform::Reward&)>;

    /// With `preloading`, starts loading at once.
    AdmobRewarded(std::string unitId, bool preloading);

    /// NotLoaded, Loading: keeps `onReward` and shows once loaded. Loaded: shows now with it.
    /// Showing: ignored, the earlier callback stays.
    void Show(RewardCallback onReward);

    /// The callback of the latest accepted show request.
    RewardCallback rewardCallback;

  protected:
    void RequestLoad(LoadDone done) override;
    void ShowWaiting() override { Show(rewardCallback); }
};

}  // namespace Quillon::AdMobIntegration
