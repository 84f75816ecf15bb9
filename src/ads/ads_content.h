#pragma once

#include <filesystem>
#include <memory>

#include "ads/banner_data.h"
#include "ads/interstitial_data.h"
#include "ads/rewarded_data.h"

namespace platform {
class ContentNode;
}

namespace Quillon::AdMobIntegration {

/// The game's three authored ad descriptions: the "units" part of content/ads.json.
struct AdsContent {
    std::shared_ptr<BannerData> banner;
    std::shared_ptr<InterstitialData> interstitial;
    std::shared_ptr<RewardedData> rewarded;

    /// Throws platform::ContentError naming file, field and value.
    static AdsContent Load(const std::filesystem::path& path);
    static AdsContent LoadDefault();
    static AdsContent Read(const platform::ContentNode& root);
};

}  // namespace Quillon::AdMobIntegration
