#pragma once

namespace Quillon::AdMobIntegration {

/// Where a unit is in its load/show cycle (values as stored).
enum class BannerStatus { NotShowing = 0, Loading = 1, Showing = 2 };
enum class InterstitialStatus { NotLoaded = 0, Loading = 1, Loaded = 2, Showing = 3 };
enum class RewardedStatus { NotLoaded = 0, Loading = 1, Loaded = 2, Showing = 3 };

}  // namespace Quillon::AdMobIntegration
