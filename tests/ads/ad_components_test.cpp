/*
 * Exercises the ad components on real scene objects against the fixture's fake ad SDK. Tests place
 * a component, move it through its life cycle by activating, disabling or destroying it, and then
 * check the ad unit's state or what the fake recorded. Where a component needs settings before it
 * wakes, its object is held inactive until they are in place. Frames(1) is run where an effect is
 * expected only after a frame; checks without it require the effect at once.
 */
#include <gtest/gtest.h>

#include "ads/admob_manager.h"
#include "ads/ads_fixture.h"
#include "ads/ads_platform_changer.h"
#include "ads/banner_manager.h"
#include "ads/reklam_script.h"
#include "ads/rewaded_manager.h"
#include "ads/rewarded_ads.h"
#include "ads/ui_banner_ad.h"

using platform::AdFormat;
using namespace Quillon::AdMobIntegration;

TEST_F(AdsTest, AdmobManagerInitialisesTheSdkOnceAndADuplicateDestroysItsObject) {
    auto& first = Make("Admob");
    first.AddComponent<AdmobManager>();
    auto& second = Make("Admob 2");
    second.AddComponent<AdmobManager>();
    // Both managers exist before this frame runs, so the checks below see the outcome of the two
    // competing.
    Frames(1);
    EXPECT_EQ(AdmobManager::instance.get(), first.GetComponent<AdmobManager>());
    EXPECT_EQ(engine().scene().Find("Admob 2"), nullptr);
    auto inits = fake.initializations();
    // An assertion rather than an expectation, because inits[0] is read below and would be out of
    // range on an empty list.
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_TRUE(fake.iOSPause());
    fake.CompleteInitialize(inits[0]);
    Frames(1);
    EXPECT_TRUE(m_log.Contains("Admob Initialized"));
}

namespace {

// Sets up a RewardedADS around one shared `data`, the key by which the tests and the component
// reach the same ad unit. Place must run before ShowRequested, which dereferences the unit that
// the component's creation makes.
class RewardedADSTest : public AdsTest {
  protected:
    // `configure` is a plain function pointer, so only lambdas without captures can be passed.
    RewardedADS& Place(void (*configure)(RewardedADS&)) {
        auto& object = Make("Rewarded");
        object.SetActive(false);  // so the flags are set before its first activation
        auto& component = object.AddComponent<RewardedADS>();
        component.rewarded = data;
        configure(component);
        object.SetActive(true);
        return component;
    }
    bool ShowRequested() { return RewadedManager::GetUnit(data)->showOnLoad; }

    std::shared_ptr<RewardedData> data = std::make_shared<RewardedData>();
};

}  // namespace

TEST_F(RewardedADSTest, ShowsAtTheLifeCyclePointsItsFlagsName) {
    struct Row {
        const char* name;
        void (*configure)(RewardedADS&);
        void (*act)(RewardedADS&);
        bool shownBeforeAct;
        bool shownAfterAct;
    };
    // The first flag column is read straight after activation, before any frame. That separates
    // showOnEnable, already requested by then, from showOnStart, whose request comes with the
    // frame after an empty act. The "no flag" row destroys its component to show that this alone
    // requests nothing.
    const Row rows[] = {
        {"no flag", [](RewardedADS&) {}, [](RewardedADS& c) { platform::Object::Destroy(c); },
         false, false},
        {"showOnStart", [](RewardedADS& c) { c.showOnStart = true; }, [](RewardedADS&) {}, false,
         true},
        {"showOnEnable", [](RewardedADS& c) { c.showOnEnable = true; }, [](RewardedADS&) {}, true,
         true},
        {"showOnDisable", [](RewardedADS& c) { c.showOnDisable = true; },
         [](RewardedADS& c) { c.SetEnabled(false); }, false, true},
        {"showOnDestroy", [](RewardedADS& c) { c.showOnDestroy = true; },
         [](RewardedADS& c) { platform::Object::Destroy(c); }, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share `data`, so the managers are set up afresh for each: the showOnEnable row
        // ends with a request pending, and the showOnDisable row after it must begin without one.
        InitializeAdManagers();
        RewardedADS& component = Place(row.configure);
        EXPECT_TRUE(RewadedManager::IsInitialized(data)) << "made when the component is created";
        EXPECT_EQ(ShowRequested(), row.shownBeforeAct);
        row.act(component);
        Frames(1);
        EXPECT_EQ(ShowRequested(), row.shownAfterAct);
    }
}

// The component is destroyed while its ad is still loading, and showOnDestroy makes that the
// moment the show is requested. The reward of 3 then has to reach both handlers in the order they
// subscribed, giving 3 and 3 × 10 = 30. `component` must not be used after the destroy.
TEST_F(RewardedADSTest, EveryHandlerGetsTheRewardEvenAfterTheComponentIsGone) {
    RewardedADS& component = Place([](RewardedADS& c) { c.showOnDestroy = true; });
    std::vector<double> amounts;
    component.OnReward += [&](const platform::Reward& r) { amounts.push_back(r.Amount); };
    component.OnReward += [&](const platform::Reward& r) { amounts.push_back(r.Amount * 10); };
    platform::Object::Destroy(component);
    Frames(1);
    CompleteLast(AdFormat::Rewarded);
    fake.Reward(fake.LastLoad(AdFormat::Rewarded), "coins", 3);
    Frames(1);
    EXPECT_EQ(amounts, (std::vector<double>{3, 30}));
}

TEST_F(RewardedADSTest, IsReadyFollowsTheUnit) {
    RewardedADS& component = Place([](RewardedADS&) {});
    EXPECT_FALSE(component.IsReady());
    // Loaded through the unit, not the component, to show that IsReady reads the unit's state and
    // keeps none of its own.
    RewadedManager::GetUnit(data)->LoadAd();
    CompleteLast(AdFormat::Rewarded);
    EXPECT_TRUE(component.IsReady());
}

TEST_F(AdsTest, ThePlatformChangerActivatesTheAndroidFacadeOnly) {
    auto& android = Make("Android ads");
    auto& ios = Make("iOS ads");
    android.SetActive(false);
    ios.SetActive(false);
    auto& androidFacade = android.AddComponent<ReklamScript>();
    auto& iosFacade = ios.AddComponent<ReklamScript>();
    auto& changerObject = Make("Changer");
    // Kept inactive until both facades are assigned, since the changer makes its choice when it is
    // activated.
    changerObject.SetActive(false);
    auto& changer = changerObject.AddComponent<ADSPlatformChanger>();
    changer.android = &androidFacade;
    changer.iOS = &iosFacade;
    changerObject.SetActive(true);
    EXPECT_TRUE(android.activeSelf());
    EXPECT_FALSE(ios.activeSelf());
    // Also shows that the iOS facade, never activated, did not claim the shared instance.
    EXPECT_EQ(ReklamScript::instance.get(), &androidFacade);
}

TEST_F(AdsTest, AScreenWithTheBannerComponentShowsTheBannerWhileEnabled) {
    auto& facade = Make("Reklam").AddComponent<ReklamScript>();
    facade.banner = std::make_shared<BannerData>();
    auto& screen = Make("Screen");
    screen.AddComponent<UIBannerAD>();
    // The same unit pointer serves the whole test: hiding the screen changes the banner's status
    // but does not replace the unit.
    AdmobBanner* banner = BannerManager::GetUnit(facade.banner);
    EXPECT_EQ(banner->Status, BannerStatus::Loading);
    screen.SetActive(false);
    EXPECT_EQ(banner->Status, BannerStatus::NotShowing);
    screen.SetActive(true);
    EXPECT_EQ(banner->Status, BannerStatus::Loading);
    // One load from adding the component to an active screen and one from the reactivation;
    // neither is completed, so the status stays at Loading.
    EXPECT_EQ(fake.LoadCount(AdFormat::Banner), 2) << "a fresh view each time";
}
