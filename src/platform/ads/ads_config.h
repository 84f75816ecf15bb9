#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ads/ad_types.h"
#include "platform/ads/frequency_cap.h"

namespace platform {

class ContentNode;

/// One of our own ads: a picture, a headline and a call to action.
struct HouseAd {
    std::string id;
    /// Picture file under the asset dir ("ads/garage.png").
    std::string picture;
    std::string headline;
    std::string callToAction;
    /// Where in the game its call to action leads (the game's name for a screen); empty:
    /// nowhere.
    std::string opens{};
};

/// How the local ad network behaves. Seconds are real time.
struct LocalAdNetworkConfig {
    /// Time from a load request to its outcome.
    double loadLatencySeconds = 1.0;
    /// Share of requests that get an ad, among those that do not fail.
    double fillRate = 1.0;
    /// Share of requests that fail with a network error.
    double failureRate = 0.0;
    /// An interstitial's close control appears after this.
    double interstitialCountdownSeconds = 5.0;
    /// A rewarded ad pays only when closed after this has run out.
    double rewardedCountdownSeconds = 15.0;
    /// A loaded ad that has not been shown by then can no longer be.
    double adLifetimeSeconds = 3600.0;
    Reward reward{"coins", 1.0};
    std::vector<HouseAd> houseAds;
    /// How many of each full-screen kind may be seen in a while; past it no such ad can be
    /// shown, as when none is loaded. Unset: no cap.
    FrequencyCapSpec interstitialCap;
    FrequencyCapSpec rewardedCap;
};

/// The "network" part of content/ads.json.
struct AdsConfig {
    LocalAdNetworkConfig network;

    /// Throws ContentError naming file, field and value.
    static AdsConfig Load(const std::filesystem::path& path);
    static AdsConfig LoadDefault();
    static AdsConfig Read(const ContentNode& root);
    static std::filesystem::path DefaultPath();
};

}  // namespace platform
