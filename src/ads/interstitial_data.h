/*
 * Describes one interstitial placement: its test unit ids, supplied to AdsData through overrides,
 * and the preloading flag that InterstitialManager hands to the unit it builds.
 */
#pragma once

#include "ads/ads_data.h"

namespace Quillon::AdMobIntegration {

class InterstitialData : public AdsData {
  public:
    static constexpr const char* kAndroidTestUnitID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kIOSTestUnitID = "ca-app-pub-3940256099942544/4411468910";

    /// Load at once, and again after every close.
    bool preloading = false;

    std::string AndroidTestUnitID() const override { return kAndroidTestUnitID; }
    std::string IOSTestUnitID() const override { return kIOSTestUnitID; }
    // Passed in when the unit is built, which then goes by its own flag.
    bool HasPreloading() const { return preloading; }
};

}  // namespace Quillon::AdMobIntegration
