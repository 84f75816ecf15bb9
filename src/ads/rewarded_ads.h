#pragma once

#include <memory>

#include "ads/rewarded_data.h"
#include "platform/ads/ad_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace Quillon::AdMobIntegration {

/// A self-contained rewarded ad: shows at the life-cycle points its flags name and passes the
/// reward to its handlers.
class RewardedADS : public platform::Component {
  public:
    std::shared_ptr<RewardedData> rewarded;
    bool showOnStart = false;
    bool showOnEnable = false;
    bool showOnDisable = false;
    bool showOnDestroy = false;
    /// Each handler receives the reward.
    platform::Event<const platform::Reward&> OnReward;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The handlers are taken as they stand now: a reward earned after this component is gone
    /// (as with showOnDestroy) still reaches them.
    void Show();
    bool IsReady() const;
};

}  // namespace Quillon::AdMobIntegration
