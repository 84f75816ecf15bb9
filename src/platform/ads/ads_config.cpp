#include "platform/ads/ads_config.h"

#include <set>

#include "platform/content/content_document.h"
#include "platform/content/content_object.h"

namespace platform {

namespace {

constexpr double kMaxSeconds = 3600.0 * 24.0;

HouseAd ReadHouseAd(const ContentObject& object) {
    HouseAd ad;
    ad.id = object.String("id");
    ad.picture = object.String("picture");
    // Pictures come from the asset dir; a path that climbs out of it is an authoring slip.
    if (ad.picture.front() == '/' || ad.picture.find("..") != std::string::npos)
        object.Fail("picture", "must be a path inside the asset dir");
    ad.headline = object.String("headline");
    ad.callToAction = object.String("callToAction");
    return ad;
}

std::vector<HouseAd> ReadHouseAds(const ContentObject& network) {
    std::vector<HouseAd> ads;
    std::set<std::string> ids;
    for (const ContentObject& object : network.Objects("houseAds", 1)) {
        ads.push_back(ReadHouseAd(object));
        if (!ids.insert(ads.back().id).second) object.Fail("id", "is used by an earlier house ad");
    }
    return ads;
}

}  // namespace

AdsConfig AdsConfig::Read(const ContentObject& root) {
    ContentObject network = root.Object("network");
    AdsConfig config;
    LocalAdNetworkConfig& c = config.network;
    c.loadLatencySeconds = network.Number("loadLatencySeconds", 0.0, 60.0);
    c.fillRate = network.Number("fillRate", 0.0, 1.0);
    c.failureRate = network.Number("failureRate", 0.0, 1.0);
    c.interstitialCountdownSeconds = network.Number("interstitialCountdownSeconds", 0.0, 60.0);
    c.rewardedCountdownSeconds = network.Number("rewardedCountdownSeconds", 0.0, 120.0);
    c.adLifetimeSeconds =
        network.Number("adLifetimeSeconds", 1.0, kMaxSeconds, c.adLifetimeSeconds);
    ContentObject reward = network.Object("reward");
    c.reward.Type = reward.String("type");
    c.reward.Amount = reward.Number("amount", 0.0, 1e9);
    c.houseAds = ReadHouseAds(network);
    return config;
}

AdsConfig AdsConfig::Load(const std::filesystem::path& path) {
    return Read(ContentDocument::Open(path).root());
}

AdsConfig AdsConfig::LoadDefault() {
    return Load(DefaultPath());
}

std::filesystem::path AdsConfig::DefaultPath() {
    return ContentDocument::ContentDir() / "ads.json";
}

}  // namespace platform
