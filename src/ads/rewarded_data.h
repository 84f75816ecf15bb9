/*
 * Describes one rewarded placement: its test unit ids, supplied to AdsData through overrides, and
 * the preloading flag that RewadedManager hands to the unit it builds.
 */
#pragma once

#include "ads/ads_data.h"

namespace Quillon::AdMobIntegration {

class RewardedData : public AdsData {
  public:
    static constexpr const char* kAndroidTestUnitID = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* kIOSTestUnitID = "ca-app-pub-3940256099942544/1712485313";

    /// Load at once, and again after every close.
    bool preloading = false;

    std::string AndroidTestUnitID() const override { return kAndroidTestUnitID; }
    std::string IOSTestUnitID() const override { return kIOSTestUnitID; }
    // Read at unit creation, after which the unit goes by its own flag.
    bool HasPreloading() const { return preloading; }
};

}  // namespace Quillon::AdMobIntegration
