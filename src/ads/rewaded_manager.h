#pragma once

#include <memory>

#include "ads/ad_unit_dictionary.h"
#include "ads/admob_rewarded.h"
#include "ads/rewarded_data.h"

namespace Quillon::AdMobIntegration {

/// Maps RewardedData descriptions to their AdmobRewarded units, made on first use and kept
/// for the app's life. Class-level only. Every operation with a null description does nothing.
class RewadedManager {
  public:
    RewadedManager() = delete;

    static AdUnitDictionary<RewardedData, AdmobRewarded> rewardeds;

    /// Starts the dictionary empty; runs before the first scene (and resets tests).
    static void Initialize();
    /// Makes the unit for `data` unless it exists.
    static void Initialize(const std::shared_ptr<RewardedData>& data);
    /// The unit for `data`, made on a miss.
    static AdmobRewarded* GetUnit(const std::shared_ptr<RewardedData>& data);
    static bool IsInitialized(const std::shared_ptr<RewardedData>& data);
    static void Show(const std::shared_ptr<RewardedData>& data,
                     AdmobRewarded::RewardCallback rewardCallback);
    static bool IsReady(const std::shared_ptr<RewardedData>& data);
};

}  // namespace Quillon::AdMobIntegration
