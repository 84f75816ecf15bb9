#include "ads/ads_content.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ads_config.h"
#include "platform/content/content_document.h"
#include "platform/content/content_object.h"

namespace Quillon::AdMobIntegration {

namespace {

// Outside test mode a unit loads from its own id, so that id must be there.
void ReadIds(const platform::ContentObject& object, AdsData& data) {
    data.testMode = object.Bool("testMode");
    data.androidUnitID = object.String("androidUnitID", data.testMode);
    data.iosUnitID = object.String("iosUnitID", true);
}

platform::AdPosition ReadPosition(const platform::ContentObject& object) {
    using platform::AdPosition;
    static const std::vector<std::pair<std::string, AdPosition>> kPositions = {
        {"Top", AdPosition::Top},
        {"Bottom", AdPosition::Bottom},
        {"TopLeft", AdPosition::TopLeft},
        {"TopRight", AdPosition::TopRight},
        {"BottomLeft", AdPosition::BottomLeft},
        {"BottomRight", AdPosition::BottomRight},
        {"Center", AdPosition::Center}};
    std::vector<std::string> names;
    for (const auto& entry : kPositions) names.push_back(entry.first);
    std::string name = object.OneOf("position", names);
    for (const auto& [text, position] : kPositions)
        if (name == text) return position;
    return AdPosition::Bottom;
}

template <class Data>
std::shared_ptr<Data> ReadFullScreen(const platform::ContentObject& object) {
    auto data = std::make_shared<Data>();
    ReadIds(object, *data);
    data->preloading = object.Bool("preloading");
    return data;
}

}  // namespace

AdsContent AdsContent::Read(const platform::ContentObject& root) {
    platform::ContentObject units = root.Object("units");
    AdsContent content;
    platform::ContentObject banner = units.Object("banner");
    content.banner = std::make_shared<BannerData>();
    ReadIds(banner, *content.banner);
    content.banner->position = ReadPosition(banner);
    content.interstitial = ReadFullScreen<InterstitialData>(units.Object("interstitial"));
    content.rewarded = ReadFullScreen<RewardedData>(units.Object("rewarded"));
    return content;
}

AdsContent AdsContent::Load(const std::filesystem::path& path) {
    return Read(platform::ContentDocument::Open(path).root());
}

AdsContent AdsContent::LoadDefault() {
    return Load(platform::AdsConfig::DefaultPath());
}

}  // namespace Quillon::AdMobIntegration
