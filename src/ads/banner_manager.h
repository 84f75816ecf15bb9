#pragma once

#include <memory>

#include "ads/ad_unit_dictionary.h"
#include "ads/admob_banner.h"
#include "ads/banner_data.h"

namespace Quillon::AdMobIntegration {

/// Maps BannerData descriptions to their AdmobBanner units, made on first use and kept
/// for the app's life. Class-level only. Every operation with a null description does nothing.
class BannerManager {
  public:
    BannerManager() = delete;

    static AdUnitDictionary<BannerData, AdmobBanner> banners;

    /// Starts the dictionary empty; runs before the first scene (and resets tests).
    static void Initialize();
    /// Makes the unit for `data` unless it exists.
    static void Initialize(const std::shared_ptr<BannerData>& data);
    /// The unit for `data`, made on a miss.
    static AdmobBanner* GetUnit(const std::shared_ptr<BannerData>& data);
    static bool IsInitialized(const std::shared_ptr<BannerData>& data);
    static void Show(const std::shared_ptr<BannerData>& data);
    static void Hide(const std::shared_ptr<BannerData>& data);
};

}  // namespace Quillon::AdMobIntegration
