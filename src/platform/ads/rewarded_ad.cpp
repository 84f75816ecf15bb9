#include "platform/ads/rewarded_ad.h"

namespace platform {

void RewardedAd::Show(RewardCallback onReward) {
    if (!network()) return;
    m_onReward = std::move(onReward);
    ShowOnNetwork();
}

void RewardedAd::Receive(const AdNotice& notice) {
    if (notice.kind == AdNotice::Kind::Rewarded && m_onReward) {
        // A copy: the callback may destroy this ad (and with it m_onReward).
        RewardCallback onReward = m_onReward;
        onReward(notice.reward);
        return;
    }
    FullScreenAd::Receive(notice);
}

void RewardedAd::ClearEvents() {
    m_onReward = nullptr;
    FullScreenAd::ClearEvents();
}

}  // namespace platform
