/*
 * Checks the static managers that keep one ad unit for each description, looked up by the identity
 * of the description object and not by its contents. A test builds descriptions with Described,
 * calls the managers, then reads either the unit or the load record of the scripted network in
 * fake. That network answers nothing until the test completes or fails a load, and the answer
 * reaches the unit when a frame runs. The managers' dictionaries are static state shared between
 * tests, so the fixture empties them before and after each one.
 */
#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "ads/banner_manager.h"
#include "ads/interstitial_manager.h"
#include "ads/rewaded_manager.h"
#include "platform/ads/ads_sdk.h"

using platform::AdFormat;
using namespace Quillon::AdMobIntegration;

namespace {

// Returns a new object on each call, which the managers treat as a new description even when the
// values are equal. The two own ids differ, so a test can tell which platform's id was picked.
template <class Data>
std::shared_ptr<Data> Described(bool testMode, bool preloading = false) {
    auto data = std::make_shared<Data>();
    data->testMode = testMode;
    data->androidUnitID = "own-android-id";
    data->iosUnitID = "own-ios-id";
    // The branch is discarded at compile time for BannerData, so the preloading argument has no
    // effect on a banner.
    if constexpr (!std::is_same_v<Data, BannerData>) data->preloading = preloading;
    return data;
}

}  // namespace

TEST_F(AdsTest, UnitsLoadFromTheSampleIdOfTheirKindInTestModeAndFromTheirOwnIdOtherwise) {
    struct Row {
        bool testMode;
        const char* banner;
        const char* interstitial;
        const char* rewarded;
    };
    const Row rows[] = {
        {true, "ca-app-pub-3940256099942544/6300978111", "ca-app-pub-3940256099942544/1033173712",
         "ca-app-pub-3940256099942544/5224354917"},
        {false, "own-android-id", "own-android-id", "own-android-id"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.testMode ? "test mode" : "own ids");
        auto banner = Described<BannerData>(row.testMode);
        auto interstitial = Described<InterstitialData>(row.testMode);
        auto rewarded = Described<RewardedData>(row.testMode);
        // The network's record grows across the rows: before is 0 for the first row and 3 for the
        // second, whose loads sit at 3, 4 and 5 in the order of the Show calls.
        const size_t before = fake.loads().size();
        BannerManager::Show(banner);
        InterstitialManager::Show(interstitial);
        RewadedManager::Show(rewarded, nullptr);
        EXPECT_EQ(BannerManager::GetUnit(banner)->UnitID(), row.banner);
        auto loads = fake.loads();
        ASSERT_EQ(loads.size(), before + 3);
        EXPECT_EQ(loads[before].unitId, row.banner);
        EXPECT_EQ(loads[before + 1].unitId, row.interstitial);
        EXPECT_EQ(loads[before + 2].unitId, row.rewarded);
    }
}

TEST_F(AdsTest, TheIosIdsAreCarriedButNeverChosen) {
    auto data = Described<RewardedData>(false);
    EXPECT_EQ(data->IOSTestUnitID(), "ca-app-pub-3940256099942544/1712485313");
    EXPECT_EQ(Described<BannerData>(true)->IOSTestUnitID(),
              "ca-app-pub-3940256099942544/2934735716");
    EXPECT_EQ(Described<InterstitialData>(true)->IOSTestUnitID(),
              "ca-app-pub-3940256099942544/4411468910");
    // The iOS id is filled in as well, yet the Android one is returned.
    EXPECT_EQ(data->GetUnitID(), "own-android-id");
}

TEST_F(AdsTest, EachDescriptionGetsOneUnitMadeOnFirstUse) {
    auto interstitial = Described<InterstitialData>(true, true);
    auto other = Described<InterstitialData>(true, true);
    EXPECT_FALSE(InterstitialManager::IsInitialized(interstitial));
    EXPECT_FALSE(InterstitialManager::IsReady(interstitial)) << "a readiness query makes the unit";
    EXPECT_TRUE(InterstitialManager::IsInitialized(interstitial));
    AdmobInterstitial* unit = InterstitialManager::GetUnit(interstitial);
    InterstitialManager::Initialize(interstitial);
    EXPECT_EQ(InterstitialManager::GetUnit(interstitial), unit);
    // Has to be checked before GetUnit(other) below, because that call makes a second unit with a
    // preload of its own and would raise the count to 2.
    EXPECT_EQ(fake.LoadCount(AdFormat::Interstitial), 1) << "one preload, from the one unit";
    EXPECT_NE(InterstitialManager::GetUnit(other), unit)
        << "descriptions are told apart by identity";
    EXPECT_EQ(InterstitialManager::interstitials.size(), 2u);
}

TEST_F(AdsTest, ABannerUnitTakesItsPositionAndAlwaysTheStandardSize) {
    auto data = Described<BannerData>(true);
    data->position = platform::AdPosition::TopLeft;
    // Differs from the standard size, to show that the unit does not take it over.
    data->size = {728, 90};
    AdmobBanner* unit = BannerManager::GetUnit(data);
    EXPECT_EQ(unit->position, platform::AdPosition::TopLeft);
    EXPECT_EQ(unit->size, platform::AdSize::Banner());
    BannerManager::Show(data);
    EXPECT_EQ(unit->Status, BannerStatus::Loading);
    BannerManager::Hide(data);
    EXPECT_EQ(unit->Status, BannerStatus::NotShowing);
}

TEST_F(AdsTest, ManagerOperationsPassThroughToTheUnit) {
    auto rewarded = Described<RewardedData>(true, true);
    int paid = 0;
    // This query also makes the unit, whose preload is the load that CompleteLast finishes.
    EXPECT_FALSE(RewadedManager::IsReady(rewarded));
    CompleteLast(AdFormat::Rewarded);
    EXPECT_TRUE(RewadedManager::IsReady(rewarded));
    RewadedManager::Show(rewarded, [&](const platform::Reward&) { ++paid; });
    fake.Reward(fake.LastLoad(AdFormat::Rewarded), "coins", 1);
    Frames(1);
    EXPECT_EQ(paid, 1);
    // A reward does not end the show; the status stays until the network reports a close.
    EXPECT_EQ(RewadedManager::GetUnit(rewarded)->Status, RewardedStatus::Showing);
}

TEST_F(AdsTest, NullDescriptionsAreIgnored) {
    BannerManager::Show(nullptr);
    InterstitialManager::Show(nullptr);
    RewadedManager::Show(nullptr, nullptr);
    EXPECT_EQ(BannerManager::GetUnit(nullptr), nullptr);
    EXPECT_FALSE(InterstitialManager::IsReady(nullptr));
    EXPECT_FALSE(RewadedManager::IsInitialized(nullptr));
    EXPECT_TRUE(fake.loads().empty());
}

TEST_F(AdsTest, ParameterlessInitializeStartsTheDictionariesEmpty) {
    auto banner = Described<BannerData>(true);
    auto rewarded = Described<RewardedData>(true);
    BannerManager::Initialize(banner);
    RewadedManager::Initialize(rewarded);
    InitializeAdManagers();
    EXPECT_FALSE(BannerManager::IsInitialized(banner));
    EXPECT_FALSE(RewadedManager::IsInitialized(rewarded));
    EXPECT_EQ(BannerManager::banners.size(), 0u);
}

// Units belong to the SDK they were made with; a new engine brings a new SDK.
TEST_F(AdsTest, UnitsOfAnEngineThatIsGoneAreNotHandedOut) {
    auto rewarded = Described<RewardedData>(true, true);
    // Points to a unit tied to the first engine, so it is read only before that engine is reset.
    AdmobRewarded* old = RewadedManager::GetUnit(rewarded);
    ASSERT_EQ(old->Status, RewardedStatus::Loading);

    m_engine.reset();
    m_engine = std::make_unique<platform::Engine>();
    // From here on loads are scripted and counted on fresh, since fake was installed on the engine
    // that is gone.
    ScriptedAdNetwork& fresh = ScriptedAdNetwork::Install(*m_engine);
    EXPECT_FALSE(RewadedManager::IsInitialized(rewarded));
    AdmobRewarded* unit = RewadedManager::GetUnit(rewarded);
    EXPECT_EQ(fresh.LoadCount(AdFormat::Rewarded), 1) << "the new unit preloads on the new SDK";
    fresh.CompleteLoad(fresh.LastLoad(AdFormat::Rewarded));
    Frames(1);
    EXPECT_EQ(unit->Status, RewardedStatus::Loaded);
    EXPECT_TRUE(RewadedManager::IsReady(rewarded));
}
