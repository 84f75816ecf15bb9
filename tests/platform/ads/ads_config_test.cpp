/*
 * Checks how AdsConfig turns a JSON document into settings and how it words its refusals. Most
 * tests start from one small valid document, send it through the same text parser that content
 * uses, and look at the fields or at the error. The error tests spoil one thing at a time, so the
 * message can be compared in full. The shipped file gets looser checks, since its numbers are
 * content.
 */
#include "platform/ads/ads_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/content/content_node.h"

using nlohmann::json;
using platform::AdsConfig;
using platform::ContentError;
using platform::ContentFile;

namespace {

// Builds a new document on each call, so a test may alter its copy freely. It leaves out
// adLifetimeSeconds, which lets the reading test see the default.
json ValidNetwork() {
    return json::parse(R"({
      "network": {
        "loadLatencySeconds": 0.5, "fillRate": 0.8, "failureRate": 0.1,
        "interstitialCountdownSeconds": 5, "rewardedCountdownSeconds": 15,
        "reward": {"type": "coins", "amount": 1},
        "houseAds": [
          {"id": "a", "picture": "ads/a.png", "headline": "Başlık", "callToAction": "Git"},
          {"id": "b", "picture": "ads/b.png", "headline": "İkinci", "callToAction": "Oyna"}
        ]
      }
    })");
}

// Goes through text and not straight from the JSON object, so parsing is covered too. The name
// given here is what error messages begin with.
AdsConfig Read(const json& document) {
    return AdsConfig::Read(ContentFile::Parse(document.dump(), "ads.json"));
}

}  // namespace

TEST(AdsConfig, TheShippedFileLoads) {
    AdsConfig config = AdsConfig::LoadDefault();
    const auto& n = config.network;
    // These bounds are what the game needs in order to show ads at all: something to show, a
    // chance of a fill, and loads that do not always fail.
    EXPECT_GE(n.houseAds.size(), 1u);
    EXPECT_GT(n.fillRate, 0.0);
    EXPECT_LT(n.failureRate, 1.0);
    EXPECT_GT(n.rewardedCountdownSeconds, 0.0);
    for (const auto& ad : n.houseAds) {
        EXPECT_FALSE(ad.headline.empty());
        EXPECT_FALSE(ad.callToAction.empty());
    }
}

TEST(AdsConfig, ReadsEveryField) {
    AdsConfig config = Read(ValidNetwork());
    const auto& n = config.network;
    // Exact comparison of doubles works here because the same decimal text gives the same double
    // in the JSON and in the literal, and writing the document out keeps the value.
    EXPECT_EQ(n.loadLatencySeconds, 0.5);
    EXPECT_EQ(n.fillRate, 0.8);
    EXPECT_EQ(n.failureRate, 0.1);
    EXPECT_EQ(n.interstitialCountdownSeconds, 5.0);
    EXPECT_EQ(n.rewardedCountdownSeconds, 15.0);
    EXPECT_EQ(n.adLifetimeSeconds, 3600.0) << "optional, with its default";
    EXPECT_EQ(n.reward.Type, "coins");
    ASSERT_EQ(n.houseAds.size(), 2u);
    EXPECT_EQ(n.houseAds[1].headline, "İkinci");
    EXPECT_EQ(n.houseAds[1].picture, "ads/b.png");
}

TEST(AdsConfig, ErrorsNameTheFileTheFieldAndTheValue) {
    // One edit to a valid document, and the whole message it must cause.
    struct Case {
        std::function<void(json&)> spoil;
        std::string message;
    };
    // The path in a message counts list elements from zero, and the value follows as JSON, so text
    // appears in quotes and an absent field as "nothing". A duplicate id is blamed on the later
    // ad, here houseAds[1]. When network is not an object at all, the complaint names the first
    // field that was looked for.
    const Case cases[] = {
        {[](json& j) { j["network"]["fillRate"] = 1.5; },
         "ads.json: network.fillRate: expected a number from 0 to 1 (got 1.5)"},
        {[](json& j) { j["network"]["failureRate"] = "high"; },
         "ads.json: network.failureRate: expected a number (got \"high\")"},
        {[](json& j) { j["network"].erase("loadLatencySeconds"); },
         "ads.json: network.loadLatencySeconds: a required field is missing (got nothing)"},
        {[](json& j) { j["network"]["houseAds"][1]["headline"] = ""; },
         "ads.json: network.houseAds[1].headline: expected a non-empty text (got \"\")"},
        {[](json& j) { j["network"]["houseAds"] = json::array(); },
         "ads.json: network.houseAds: expected a list with at least one element (got [])"},
        {[](json& j) { j["network"]["houseAds"][0]["picture"] = "../secret.png"; },
         "ads.json: network.houseAds[0].picture: expected a path inside the asset dir (got "
         "\"../secret.png\")"},
        {[](json& j) { j["network"]["houseAds"][1]["id"] = "a"; },
         "ads.json: network.houseAds[1].id: this id is used by an earlier house ad (got \"a\")"},
        {[](json& j) { j["network"]["reward"]["amount"] = -1; },
         "ads.json: network.reward.amount: expected a number from 0 to 1e+09 (got -1)"},
        {[](json& j) { j["network"] = 3; },
         "ads.json: network: expected an object with a field \"loadLatencySeconds\" (got 3)"},
    };
    for (const Case& c : cases) {
        // Starting afresh for each case keeps an earlier edit from causing the error that a later
        // case expects.
        json document = ValidNetwork();
        c.spoil(document);
        try {
            Read(document);
            // Reached only if the spoiled document was accepted. It records a failure without
            // throwing, so the remaining cases still run.
            ADD_FAILURE() << "accepted, expected: " << c.message;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(AdsConfig, AFileThatIsNotJsonOrMissingSaysSo) {
    try {
        ContentFile::Parse("{ \"network\": ", "ads.json");
        ADD_FAILURE() << "accepted broken JSON";
    } catch (const ContentError& e) {
        // Only the beginning is fixed; the rest of the text may carry details from the JSON
        // parser, so a full comparison would be brittle.
        EXPECT_NE(std::string(e.what()).find("ads.json: not valid JSON"), std::string::npos)
            << e.what();
    }
    // A file that cannot be found raises the same exception type as a malformed one, so callers
    // need a single handler.
    EXPECT_THROW(AdsConfig::Load("/nonexistent/ads.json"), ContentError);
}
