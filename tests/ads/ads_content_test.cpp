/*
 * Checks how the ads document is turned into the banner, interstitial and rewarded descriptions,
 * and how a bad field is reported. The tests start from the valid document of ValidUnits, and Read
 * passes it as text through the content parser before AdsContent picks out the fields. One test
 * reads the shipped content instead. A bad field ends the reading with a ContentError that gives
 * the file, the path of the field, what was expected and what was found.
 */
#include "ads/ads_content.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/content/content_node.h"

using nlohmann::json;
using Quillon::AdMobIntegration::AdsContent;

namespace {

// Also shows which ids may be empty: both of them in test mode, as for the interstitial, but only
// the iOS one when testMode is false, as for the rewarded ad.
json ValidUnits() {
    return json::parse(R"({
      "units": {
        "banner": {"testMode": false, "androidUnitID": "b-android", "iosUnitID": "b-ios", "position": "Top"},
        "interstitial": {"testMode": true, "androidUnitID": "", "iosUnitID": "", "preloading": true},
        "rewarded": {"testMode": false, "androidUnitID": "r-android", "iosUnitID": "", "preloading": false}
      }
    })");
}

// The name passed to Parse is a label that comes back at the front of error messages; the text
// itself comes from the document.
AdsContent Read(const json& document) {
    return AdsContent::Read(platform::ContentFile::Parse(document.dump(), "ads.json"));
}

}  // namespace

TEST(AdsContent, ReadsTheThreeDescriptions) {
    AdsContent content = Read(ValidUnits());
    EXPECT_FALSE(content.banner->testMode);
    EXPECT_EQ(content.banner->androidUnitID, "b-android");
    EXPECT_EQ(content.banner->iosUnitID, "b-ios");
    EXPECT_EQ(content.banner->GetAdPosition(), platform::AdPosition::Top);
    EXPECT_TRUE(content.interstitial->testMode);
    EXPECT_TRUE(content.interstitial->HasPreloading());
    EXPECT_EQ(content.rewarded->GetUnitID(), "r-android");
    EXPECT_FALSE(content.rewarded->HasPreloading());
}

TEST(AdsContent, TheShippedFileRunsOnTheSampleIdsAndPreloads) {
    AdsContent content = AdsContent::LoadDefault();
    EXPECT_EQ(content.banner->GetUnitID(), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(content.interstitial->GetUnitID(), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(content.rewarded->GetUnitID(), "ca-app-pub-3940256099942544/5224354917");
    EXPECT_TRUE(content.interstitial->HasPreloading());
    EXPECT_TRUE(content.rewarded->HasPreloading());
}

TEST(AdsContent, ErrorsNameTheFileTheFieldAndTheValue) {
    struct Case {
        std::function<void(json&)> spoil;
        std::string message;
    };
    // Covers an empty text, a value outside the allowed names, a missing field and a wrong type.
    // Found text is quoted, so an empty one reads as two quotes, while a missing field reads as
    // nothing.
    const Case cases[] = {
        {[](json& j) { j["units"]["rewarded"]["androidUnitID"] = ""; },
         "ads.json: units.rewarded.androidUnitID: expected a non-empty text (got \"\")"},
        {[](json& j) { j["units"]["banner"]["position"] = "Side"; },
         "ads.json: units.banner.position: expected one of Top, Bottom, TopLeft, TopRight, "
         "BottomLeft, BottomRight, Center (got \"Side\")"},
        {[](json& j) { j["units"]["interstitial"].erase("preloading"); },
         "ads.json: units.interstitial.preloading: a required field is missing (got nothing)"},
        {[](json& j) { j["units"]["banner"]["testMode"] = "yes"; },
         "ads.json: units.banner.testMode: expected true or false (got \"yes\")"},
    };
    for (const Case& c : cases) {
        // Each case spoils its own copy, so an earlier change cannot cause a later message.
        json document = ValidUnits();
        c.spoil(document);
        try {
            Read(document);
            // Reached only when Read did not throw; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const platform::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}
