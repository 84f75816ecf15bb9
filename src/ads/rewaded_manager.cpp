/*
 * Keeps one AdmobRewarded per RewardedData and forwards shows and readiness checks to it. The unit
 * is created by Initialize or by the first request that needs it, and a null description gives no
 * unit.
 */
#include "ads/rewaded_manager.h"

namespace Quillon::AdMobIntegration {

AdUnitDictionary<RewardedData, AdmobRewarded> RewadedManager::rewardeds{
    [](const RewardedData& data) {
        return std::make_unique<AdmobRewarded>(data.GetUnitID(), data.HasPreloading());
    }};

void RewadedManager::Initialize() {
    rewardeds.Reset();
}

void RewadedManager::Initialize(const std::shared_ptr<RewardedData>& data) {
    rewardeds.Initialize(data);
}

AdmobRewarded* RewadedManager::GetUnit(const std::shared_ptr<RewardedData>& data) {
    return rewardeds.GetUnit(data);
}

bool RewadedManager::IsInitialized(const std::shared_ptr<RewardedData>& data) {
    return rewardeds.IsInitialized(data);
}

void RewadedManager::Show(const std::shared_ptr<RewardedData>& data,
                          AdmobRewarded::RewardCallback rewardCallback) {
    // The callback is handed over to the unit; with no unit it is dropped without being run.
    if (AdmobRewarded* unit = GetUnit(data)) unit->Show(std::move(rewardCallback));
}

bool RewadedManager::IsReady(const std::shared_ptr<RewardedData>& data) {
    // This lookup creates a missing unit, so asking is not free of side effects.
    AdmobRewarded* unit = GetUnit(data);
    return unit && unit->IsReady();
}

}  // namespace Quillon::AdMobIntegration
