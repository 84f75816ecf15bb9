#pragma once

#include <functional>

#include "platform/ads/full_screen_ad.h"

namespace platform {

/// A loaded rewarded ad: made by AdsSdk::LoadRewarded.
class RewardedAd : public FullScreenAd {
  public:
    using RewardCallback = std::function<void(const Reward&)>;

    RewardedAd(std::weak_ptr<AdRouter> router, AdId id) : FullScreenAd(std::move(router), id) {}
    /// Puts the ad on the screen; `onReward` runs (on the main thread) each time the network
    /// reports the reward earned, before OnAdFullScreenContentClosed.
    void Show(RewardCallback onReward);

  protected:
    void Receive(const AdNotice& notice) override;
    void ClearEvents() override;

  private:
    RewardCallback m_onReward;
};

}  // namespace platform
