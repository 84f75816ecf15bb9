/*
 * Requests a rewarded ad from component life-cycle callbacks: Awake creates the unit for
 * `rewarded`, and each later hook calls Show if its flag is set. Show does not consult IsReady
 * first.
 */
#include "ads/rewarded_ads.h"

#include "ads/rewaded_manager.h"

namespace Quillon::AdMobIntegration {

void RewardedADS::Awake() {
    RewadedManager::Initialize(rewarded);
}

void RewardedADS::Start() {
    if (showOnStart) Show();
}

void RewardedADS::OnEnable() {
    if (showOnEnable) Show();
}

void RewardedADS::OnDisable() {
    if (showOnDisable) Show();
}

void RewardedADS::OnDestroy() {
    if (showOnDestroy) Show();
}

void RewardedADS::Show() {
    RewadedManager::Show(
        rewarded, [handlers = OnReward](const platform::Reward& reward) { handlers.Fire(reward); });
}

bool RewardedADS::IsReady() const {
    return RewadedManager::IsReady(rewarded);
}

}  // namespace Quillon::AdMobIntegration
