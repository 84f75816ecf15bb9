/*
 * Turns the "network" object of the ads content into an AdsConfig, checking ranges, picture paths
 * and house ad ids on the way. LoadDefault supplies the path, Load parses the file, and Read does
 * the conversion, so a tree already in memory can go straight to Read. Optional entries that are
 * absent leave the struct's own defaults in place; the rest are looked up directly by key.
 */
#include "platform/ads/ads_config.h"

#include <set>

#include "platform/content/assets.h"
#include "platform/content/content_node.h"

namespace platform {

namespace {

constexpr double kMaxSeconds = 3600.0 * 24.0;

HouseAd ReadHouseAd(const ContentNode& node) {
    HouseAd ad;
    ad.id = node["id"].String();
    ContentNode picture = node["picture"];
    ad.picture = picture.String();
    // Pictures come from the asset dir; a path that climbs out of it is an authoring slip.
    if (ad.picture.front() == '/' || ad.picture.find("..") != std::string::npos)
        picture.Fail("expected a path inside the asset dir");
    ad.headline = node["headline"].String();
    ad.callToAction = node["callToAction"].String();
    // Left empty when absent, which means the call to action leads nowhere.
    if (auto opens = node.Optional("opens")) ad.opens = opens->String();
    return ad;
}

std::vector<HouseAd> ReadHouseAds(const ContentNode& network) {
    ContentNode list = network["houseAds"];
    list.ExpectArray();
    std::vector<HouseAd> ads;
    std::set<std::string> ids;
    for (size_t i = 0; i < list.size(); ++i) {
        ads.push_back(ReadHouseAd(list[i]));
        // insert reports false in `second` for an id already in the set, so with ids a, b, a the
        // third entry is the one blamed.
        if (!ids.insert(ads.back().id).second)
            list[i]["id"].Fail("this id is used by an earlier house ad");
    }
    return ads;
}

// "frequencyCaps": {"rewarded": {"impressions": 3, "minutes": 30}}: a kind left out is not
// capped.
void ReadFrequencyCaps(const ContentNode& network, LocalAdNetworkConfig& config) {
    auto caps = network.Optional("frequencyCaps");
    if (!caps) return;
    auto read = [&](const char* kind, FrequencyCapSpec& into) {
        auto cap = caps->Optional(kind);
        // The spec keeps its zero impressions, so IsSet stays false and this kind is uncapped.
        if (!cap) return;
        into.impressions = (*cap)["impressions"].Int(1, 1000);
        // Written in minutes, kept in seconds: 30 becomes 1800. The bounds are one second (1/60
        // minute) and one day (1440 minutes).
        into.windowSeconds = (*cap)["minutes"].Double(1.0 / 60.0, kMaxSeconds / 60.0) * 60.0;
    };
    read("interstitial", config.interstitialCap);
    read("rewarded", config.rewardedCap);
}

}  // namespace

AdsConfig AdsConfig::Read(const ContentNode& root) {
    ContentNode network = root["network"];
    AdsConfig config;
    // An alias, so every write below lands in the config that is returned.
    LocalAdNetworkConfig& c = config.network;
    c.loadLatencySeconds = network["loadLatencySeconds"].Double(0.0, 60.0);
    c.fillRate = network["fillRate"].Double(0.0, 1.0);
    c.failureRate = network["failureRate"].Double(0.0, 1.0);
    c.interstitialCountdownSeconds = network["interstitialCountdownSeconds"].Double(0.0, 60.0);
    c.rewardedCountdownSeconds = network["rewardedCountdownSeconds"].Double(0.0, 120.0);
    // The current member value is passed as the fallback, so a file without this field keeps 3600
    // seconds.
    c.adLifetimeSeconds =
        network.Double("adLifetimeSeconds", c.adLifetimeSeconds, 1.0, kMaxSeconds);
    ContentNode reward = network["reward"];
    c.reward.Type = reward["type"].String();
    c.reward.Amount = reward["amount"].Double(0.0, 1e9);
    c.houseAds = ReadHouseAds(network);
    ReadFrequencyCaps(network, c);
    return config;
}

AdsConfig AdsConfig::Load(const std::filesystem::path& path) {
    return Read(ContentFile::Load(path.string()));
}

AdsConfig AdsConfig::LoadDefault() {
    return Load(DefaultPath());
}

std::filesystem::path AdsConfig::DefaultPath() {
    return Assets::ContentPath("ads.json");
}

}  // namespace platform
