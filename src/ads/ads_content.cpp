/*
 * Turns the "units" node into three shared descriptions. Read is where Load and LoadDefault end
 * up, and it fills the banner by hand, since that has a position and no preloading flag. The other
 * two share ReadFullScreen, and all three take their ids through ReadIds.
 */
#include "ads/ads_content.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ads_config.h"
#include "platform/content/content_node.h"

namespace Quillon::AdMobIntegration {

namespace {

// Outside test mode a unit loads from its own id, so that id must be there.
void ReadIds(const platform::ContentNode& node, AdsData& data) {
    // Must be read first, since it decides whether androidUnitID may be left out.
    data.testMode = node["testMode"].Bool();
    data.androidUnitID = node["androidUnitID"].String(data.testMode);
    data.iosUnitID = node["iosUnitID"].String(true);
}

// Matches the name exactly, including case, and collects the names passed over for the error text.
// "Bottom" returns at the second entry; "bottom" passes all seven and fails with "expected one of
// Top, Bottom, TopLeft" and so on.
platform::AdPosition ReadPosition(const platform::ContentNode& node) {
    using platform::AdPosition;
    static const std::vector<std::pair<std::string, AdPosition>> kPositions = {
        {"Top", AdPosition::Top},
        {"Bottom", AdPosition::Bottom},
        {"TopLeft", AdPosition::TopLeft},
        {"TopRight", AdPosition::TopRight},
        {"BottomLeft", AdPosition::BottomLeft},
        {"BottomRight", AdPosition::BottomRight},
        {"Center", AdPosition::Center}};
    platform::ContentNode position = node["position"];
    const std::string name = position.String();
    std::string names;
    for (const auto& [text, value] : kPositions) {
        if (name == text) return value;
        names += names.empty() ? text : ", " + text;
    }
    // Fail must throw, as there is no position to return here.
    position.Fail("expected one of " + names);
}

template <class Data>
std::shared_ptr<Data> ReadFullScreen(const platform::ContentNode& node) {
    auto data = std::make_shared<Data>();
    ReadIds(node, *data);
    data->preloading = node["preloading"].Bool();
    return data;
}

}  // namespace

AdsContent AdsContent::Read(const platform::ContentNode& root) {
    platform::ContentNode units = root["units"];
    AdsContent content;
    platform::ContentNode banner = units["banner"];
    // Every Read makes new objects. Units are keyed by object identity, so descriptions from a
    // second Read get units of their own even when the values are equal.
    content.banner = std::make_shared<BannerData>();
    ReadIds(banner, *content.banner);
    content.banner->position = ReadPosition(banner);
    content.interstitial = ReadFullScreen<InterstitialData>(units["interstitial"]);
    content.rewarded = ReadFullScreen<RewardedData>(units["rewarded"]);
    return content;
}

AdsContent AdsContent::Load(const std::filesystem::path& path) {
    return Read(platform::ContentFile::Load(path.string()));
}

AdsContent AdsContent::LoadDefault() {
    return Load(platform::AdsConfig::DefaultPath());
}

}  // namespace Quillon::AdMobIntegration
