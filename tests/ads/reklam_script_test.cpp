/*
 * Calls the static ReklamScript operations from outside, plays the network's answers by hand
 * through `fake`, and checks unit status, load and show counts or the log. The fixture puts one
 * facade with three test-mode units into the scene, and the operations act on that facade. The
 * initialization notice and the reward action take effect only in a later frame, so Frames(1)
 * stands between the network's event and the check of its result. The last test replaces the
 * hand-driven network with a LocalAdNetwork and waits for its failures to arrive.
 */
#include "ads/reklam_script.h"

#include <gtest/gtest.h>

#include <thread>

#include "ads/ads_fixture.h"
#include "ads/banner_manager.h"
#include "ads/interstitial_manager.h"
#include "ads/rewaded_manager.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"

using platform::AdFormat;
using namespace Quillon::AdMobIntegration;

namespace {

class ReklamScriptTest : public AdsTest {
  protected:
    ReklamScriptTest() {
        facade = &Make("Reklam").AddComponent<ReklamScript>();
        facade->banner = std::make_shared<BannerData>();
        facade->interstitial = std::make_shared<InterstitialData>();
        facade->rewarded = std::make_shared<RewardedData>();
        facade->banner->testMode = facade->interstitial->testMode = facade->rewarded->testMode =
            true;
        // The banner is left out on purpose: it loads when it is shown. Init therefore causes
        // exactly two loads, one interstitial and one rewarded, and the counts in the tests below
        // rely on that.
        facade->interstitial->preloading = facade->rewarded->preloading = true;
    }

    /// Loads the rewarded ad to the point where the facade offers it.
    platform::AdId ReadyRewarded() {
        // The returned id names the load that was just completed, so a test can send Reward and
        // Close to that very ad. The check inside is an EXPECT because gtest's ASSERT macros only
        // work in functions that return void.
        ReklamScript::Init();
        CompleteLast(AdFormat::Rewarded);
        EXPECT_TRUE(ReklamScript::RewardedReklamHazirMi());
        return fake.LastLoad(AdFormat::Rewarded);
    }

    ReklamScript* facade;
};

}  // namespace

TEST_F(ReklamScriptTest, InitStartsTheSdkAndMakesTheThreeUnitsInOrder) {
    ReklamScript::Init();
    EXPECT_TRUE(BannerManager::IsInitialized(facade->banner));
    EXPECT_TRUE(InterstitialManager::IsInitialized(facade->interstitial));
    EXPECT_TRUE(RewadedManager::IsInitialized(facade->rewarded));
    auto loads = fake.loads();
    // The size check is fatal because the next lines index into the list.
    ASSERT_EQ(loads.size(), 2u) << "the preloading units load; the banner waits for a show";
    EXPECT_EQ(loads[0].format, AdFormat::Interstitial);
    EXPECT_EQ(loads[1].format, AdFormat::Rewarded);

    auto inits = fake.initializations();
    ASSERT_EQ(inits.size(), 1u);
    fake.CompleteInitialize(inits[0]);
    // Completing the initialization must not log at once; the notice waits for the next frame.
    // Checking both before and after the frame proves the delay.
    EXPECT_FALSE(m_log.Contains("Admob Initialized"));
    Frames(1);
    EXPECT_TRUE(m_log.Contains("Admob Initialized"));
}

TEST_F(ReklamScriptTest, InitTwiceMakesNoSecondUnit) {
    ReklamScript::Init();
    AdmobRewarded* rewarded = RewadedManager::GetUnit(facade->rewarded);
    ReklamScript::Init();
    // The same pointer shows that the second Init kept the existing unit, and the unchanged load
    // counts show that it requested nothing again.
    EXPECT_EQ(RewadedManager::GetUnit(facade->rewarded), rewarded);
    EXPECT_EQ(fake.LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(fake.LoadCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(BannerManager::banners.size(), 1u);
}

TEST_F(ReklamScriptTest, TheBannerShowsAndHides) {
    // No Init comes first here: showing the banner has to be enough to get its unit loading.
    ReklamScript::BannerGoster();
    AdmobBanner* banner = BannerManager::GetUnit(facade->banner);
    EXPECT_EQ(banner->Status, BannerStatus::Loading);
    CompleteLast(AdFormat::Banner);
    EXPECT_EQ(banner->Status, BannerStatus::Showing);
    ReklamScript::BannerGizle();
    EXPECT_EQ(banner->Status, BannerStatus::NotShowing);
    // Hiding gives the ad up for good rather than just covering it, so a later show needs a new
    // load.
    EXPECT_TRUE(fake.IsDestroyed(fake.LastLoad(AdFormat::Banner)));
}

TEST_F(ReklamScriptTest, AnInterstitialRequestedWhileLoadingShowsOnceWhenLoaded) {
    ReklamScript::Init();
    EXPECT_FALSE(ReklamScript::InterstitialHazirMi());
    // Both requests arrive while the load from Init is still pending. They must merge: no further
    // load, no show yet, and a single show once the load completes.
    ReklamScript::InsterstitialGoster();
    ReklamScript::InsterstitialGoster();
    EXPECT_EQ(fake.LoadCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(fake.TotalShows(), 0);
    CompleteLast(AdFormat::Interstitial);
    EXPECT_EQ(fake.ShowCount(fake.LastLoad(AdFormat::Interstitial)), 1);
    EXPECT_FALSE(ReklamScript::InterstitialHazirMi()) << "showing is not ready";
}

TEST_F(ReklamScriptTest, TheRewardActionRunsOnTheMainThreadOncePerRewardNotice) {
    platform::AdId ad = ReadyRewarded();
    std::vector<std::thread::id> runs;
    ReklamScript::RewardedReklamGoster([&] { runs.push_back(std::this_thread::get_id()); });
    EXPECT_FALSE(ReklamScript::RewardedReklamHazirMi());
    // The notices come from another thread, as an ad SDK may deliver them. The join ensures that
    // both were sent before `runs` is read, so an empty list means the action was deferred, not
    // that the thread was slow. The action then runs during the next frame, on the thread that
    // runs the frames.
    std::thread([&] {
        fake.Reward(ad, "coins", 1);
        fake.Close(ad);
    }).join();
    EXPECT_TRUE(runs.empty());
    Frames(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::this_thread::get_id());
    EXPECT_EQ(fake.LoadCount(AdFormat::Rewarded), 2) << "the next one preloads after the close";
}

TEST_F(ReklamScriptTest, ARewardedShowWithoutAnActionStillShowsAndDropsTheReward) {
    platform::AdId ad = ReadyRewarded();
    ReklamScript::RewardedReklamGoster(nullptr);
    EXPECT_EQ(fake.ShowCount(ad), 1);
    fake.Reward(ad, "coins", 1);
    fake.Close(ad);
    Frames(1);
    EXPECT_EQ(RewadedManager::GetUnit(facade->rewarded)->Status, RewardedStatus::Loading);
}

TEST_F(ReklamScriptTest, ARewardedShowBeforeTheLoadPaysOnlyIfTheRewardIsEarned) {
    ReklamScript::Init();
    int paid = 0;
    ReklamScript::RewardedReklamGoster([&] { ++paid; });
    // The id is taken before the close, because closing starts the next preload and LastLoad would
    // then name that ad instead.
    platform::AdId ad = fake.LastLoad(AdFormat::Rewarded);
    CompleteLast(AdFormat::Rewarded);
    EXPECT_EQ(fake.ShowCount(ad), 1);
    fake.Close(ad);  // closed without the reward
    Frames(1);
    EXPECT_EQ(paid, 0);
}

TEST_F(ReklamScriptTest, ASecondFacadeRemovesOnlyItsComponent) {
    auto& second = Make("Reklam 2");
    // A Ref is held rather than a plain pointer because the component is destroyed during the
    // frame; the Ref then tests false, where a plain pointer would dangle. The object that carried
    // it must stay in the scene.
    platform::Ref<ReklamScript> duplicate = &second.AddComponent<ReklamScript>();
    Frames(1);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(engine().scene().Find("Reklam 2"), &second);
    EXPECT_EQ(ReklamScript::instance.get(), facade);
}

TEST_F(ReklamScriptTest, TheFacadeAsksTheSdkToPauseTheAppDuringFullScreenAds) {
    Frames(1);
    EXPECT_TRUE(fake.iOSPause());
}

// Built on AdsTest directly, since ReklamScriptTest would create the facade whose absence is
// tested here.
TEST_F(AdsTest, WithoutAFacadeEveryOperationDoesNothing) {
    ASSERT_FALSE(ReklamScript::instance);
    ReklamScript::Init();
    ReklamScript::BannerGoster();
    ReklamScript::InsterstitialGoster();
    ReklamScript::RewardedReklamGoster([] { ADD_FAILURE() << "no reward without ads"; });
    EXPECT_FALSE(ReklamScript::InterstitialHazirMi());
    EXPECT_FALSE(ReklamScript::RewardedReklamHazirMi());
    EXPECT_TRUE(fake.loads().empty());
    EXPECT_TRUE(fake.initializations().empty());
}

// The real local network with nothing to give: the game must run on without ads.
TEST_F(ReklamScriptTest, WithNoFillOrOnlyFailuresTheUnitsStayNotReadyAndTheGameRuns) {
    struct Case {
        const char* name;
        double fillRate;
        double failureRate;
    };
    for (const Case& c : {Case{"fill rate 0", 0.0, 0.0}, Case{"failure rate 1", 1.0, 1.0}}) {
        SCOPED_TRACE(c.name);
        platform::LocalAdNetworkConfig config;
        config.loadLatencySeconds = 0.0;
        config.fillRate = c.fillRate;
        config.failureRate = c.failureRate;
        // One house ad is configured, so an empty ad list cannot be the reason why nothing loads;
        // the two rates decide it.
        config.houseAds = {{"a", "ads/a.png", "Başlık", "Git"}};
        platform::AdsSdk::Current().SetNetwork(
            std::make_unique<platform::LocalAdNetwork>(config, 1));
        ReklamScript::Init();
        int failures = 0;
        RewadedManager::GetUnit(facade->rewarded)->OnAdLoadFailed +=
            [&](const std::string&) { ++failures; };
        InterstitialManager::GetUnit(facade->interstitial)->OnAdLoadFailed +=
            [&](const std::string&) { ++failures; };
        int paid = 0;
        ReklamScript::InsterstitialGoster();
        ReklamScript::RewardedReklamGoster([&] { ++paid; });
        ReklamScript::BannerGoster();
        const int64_t frame = engine().time().frameCount;
        // Waits for one failure from each of the two preloading units. With a 1 ms sleep per pass,
        // it gives up after 5000 passes, at least five seconds, so a lost callback fails the test
        // instead of hanging it.
        for (int i = 0; i < 5000 && failures < 2; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The extra frames would expose a further failure report, as the count must still be 2
        // afterwards. The frame check also needs at least one pass of the waiting loop: one pass
        // plus 30 frames gives frame + 31, which is just enough.
        Frames(30);
        EXPECT_EQ(failures, 2);
        EXPECT_GT(engine().time().frameCount, frame + 30);
        EXPECT_FALSE(ReklamScript::InterstitialHazirMi());
        EXPECT_FALSE(ReklamScript::RewardedReklamHazirMi());
        EXPECT_EQ(paid, 0);
        // Banner failures are not counted above, so only Showing is ruled out, while the rewarded
        // unit must be back at NotLoaded.
        EXPECT_NE(BannerManager::GetUnit(facade->banner)->Status, BannerStatus::Showing);
        EXPECT_EQ(RewadedManager::GetUnit(facade->rewarded)->Status, RewardedStatus::NotLoaded);
    }
}
