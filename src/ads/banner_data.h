#pragma once

#include "ads/ads_data.h"
#include "platform/ads/ad_types.h"

namespace Quillon::AdMobIntegration {

class BannerData : public AdsData {
  public:
    static constexpr const char* kAndroidTestUnitID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kIOSTestUnitID = "ca-app-pub-3940256099942544/2934735716";

    /// Authored, but banners always use the standard size (see GetAdSize).
    platform::AdSize size = platform::AdSize::Banner();
    platform::AdPosition position = platform::AdPosition::Bottom;

    std::string AndroidTestUnitID() const override { return kAndroidTestUnitID; }
    std::string IOSTestUnitID() const override { return kIOSTestUnitID; }
    /// Always the standard banner size; `size` is not consulted.
    platform::AdSize GetAdSize() const { return platform::AdSize::Banner(); }
    platform::AdPosition GetAdPosition() const { return position; }
};

}  // namespace Quillon::AdMobIntegration
