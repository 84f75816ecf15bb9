#include "platform/ads/frequency_cap.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/ads_fixture.h"
#include "ads/reklam_script.h"
#include "ads/rewarded_data.h"
#include "platform/ads/ads_config.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/headless_ad_presenter.h"
#include "platform/ads/local_ad_network.h"
#include "platform/content/content_node.h"

using platform::FrequencyCap;

TEST(FrequencyCap, CountsImpressionsOverASlidingWindow) {
    // Three in thirty minutes, as the house network's content sets rewarded ads.
    FrequencyCap cap({3, 1800.0});
    const struct {
        double at;
        bool shows;  // an impression is recorded when allowed
        bool allowed;
    } steps[] = {
        {0.0, true, true},       // under the cap
        {600.0, true, true},     //
        {1200.0, true, true},    // the third fills it
        {1201.0, false, false},  // at the cap: nothing more
        {1799.0, false, false},  // the first is still inside the window
        {1800.0, true, true},    // the first has aged out: one place
        {1801.0, false, false},  // and it is taken again
        {2400.0, true, true},    // the second has aged out
        {9000.0, false, true},   // long after: all of them gone
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        EXPECT_EQ(cap.Allows(step.at), step.allowed);
        if (step.shows && step.allowed) cap.Record(step.at);
    }
    FrequencyCap none;
    for (int i = 0; i < 100; ++i) none.Record(1.0);
    EXPECT_TRUE(none.Allows(1.0)) << "an unset cap caps nothing";
}

TEST(FrequencyCap, IsReadPerKindFromTheNetworksContent) {
    const auto config = platform::AdsConfig::Read(platform::ContentFile::Parse(
        R"({"network":{"loadLatencySeconds":1,"fillRate":1,"failureRate":0,
            "interstitialCountdownSeconds":5,"rewardedCountdownSeconds":15,
            "reward":{"type":"coins","amount":1},
            "houseAds":[{"id":"a","picture":"ads/a.png","headline":"B","callToAction":"G"}],
            "frequencyCaps":{"rewarded":{"impressions":3,"minutes":30}}}})",
        "ads.json"));
    EXPECT_EQ(config.network.rewardedCap.impressions, 3);
    EXPECT_DOUBLE_EQ(config.network.rewardedCap.windowSeconds, 1800.0);
    EXPECT_FALSE(config.network.interstitialCap.IsSet()) << "a kind left out is not capped";
    try {
        platform::AdsConfig::Read(platform::ContentFile::Parse(
            R"({"network":{"loadLatencySeconds":1,"fillRate":1,"failureRate":0,
                "interstitialCountdownSeconds":5,"rewardedCountdownSeconds":15,
                "reward":{"type":"coins","amount":1},
            "houseAds":[{"id":"a","picture":"ads/a.png","headline":"B","callToAction":"G"}],
                "frequencyCaps":{"rewarded":{"impressions":0,"minutes":30}}}})",
            "ads.json"));
        ADD_FAILURE() << "accepted a cap of no impressions";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("frequencyCaps.rewarded.impressions"),
                  std::string::npos)
            << e.what();
    }
}

namespace {

// The game's facade on the house network, whose clock is the frames' time, so the test
// moves through half an hour without waiting for it.
class CappedRewardedAdsTest : public AdsTest {
  protected:
    CappedRewardedAdsTest() {
        platform::LocalAdNetworkConfig config;
        config.loadLatencySeconds = 1.0;
        config.rewardedCountdownSeconds = 15.0;
        config.houseAds = {{"a", "ads/a.png", "Başlık", "Git"}};
        config.rewardedCap = {3, 1800.0};
        auto network = std::make_unique<platform::LocalAdNetwork>(
            config, 1, platform::LocalAdNetwork::Scheduling::FrameClock);
        local = network.get();
        platform::AdsSdk::Current().SetNetwork(std::move(network));
        viewer = std::make_shared<platform::HeadlessAdPresenter>();
        local->SetPresenter(viewer);
        auto& facade = Make("Reklam").AddComponent<ReklamScript>();
        facade.banner = std::make_shared<Quillon::AdMobIntegration::BannerData>();
        facade.interstitial = std::make_shared<Quillon::AdMobIntegration::InterstitialData>();
        facade.rewarded = std::make_shared<Quillon::AdMobIntegration::RewardedData>();
        facade.rewarded->testMode = true;
        facade.rewarded->preloading = true;
        ReklamScript::Init();
    }

    // A second of frames at a time, until `done` or `seconds` have gone by.
    template <class Pred>
    void RunSeconds(double seconds, Pred done) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) Frames(1);
    }

    platform::LocalAdNetwork* local = nullptr;
    std::shared_ptr<platform::HeadlessAdPresenter> viewer;
};

}  // namespace

TEST_F(CappedRewardedAdsTest, PastTheCapNoAdIsReadyUntilTheWindowHasMovedOn) {
    int paid = 0;
    enum class Step { Wait, Watch, Request, Skip };
    const struct {
        const char* name;
        Step step;
        double seconds;  // Wait and Skip: how long
        int readyAfter;  // 1 ready, 0 not, -1 left unchecked
        int paidAfter;
        int shownAfter;
    } steps[] = {
        {"the first ad loads", Step::Wait, 2.0, 1, 0, 0},
        {"under the cap: one watched", Step::Watch, 0.0, 1, 1, 1},
        {"two watched", Step::Watch, 0.0, 1, 2, 2},
        {"at the cap: three watched", Step::Watch, 0.0, 0, 3, 3},
        {"past the cap a request shows nothing and pays nothing", Step::Request, 0.0, 0, 3, 3},
        {"still inside the window of the first", Step::Skip, 1650.0, 0, 3, 3},
        {"the window has moved on", Step::Skip, 150.0, 1, 3, 3},
        {"and a fourth is watched and paid", Step::Watch, 0.0, -1, 4, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        switch (s.step) {
            case Step::Wait:
                RunSeconds(s.seconds, [] { return false; });
                break;
            case Step::Watch:
            case Step::Request: {
                const int before = paid;
                ReklamScript::RewardedReklamGoster([&] { ++paid; });
                // Watched to the end (or refused at once), then the next one loads.
                RunSeconds(30.0, [&] { return paid > before; });
                RunSeconds(3.0, [] { return false; });
                break;
            }
            case Step::Skip:
                local->OnFrame(static_cast<float>(s.seconds));
                Frames(2);
                break;
        }
        if (s.readyAfter >= 0) {
            EXPECT_EQ(ReklamScript::RewardedReklamHazirMi(), s.readyAfter == 1);
        }
        EXPECT_EQ(paid, s.paidAfter);
        EXPECT_EQ(viewer->presentedCount(), s.shownAfter);
    }
}
