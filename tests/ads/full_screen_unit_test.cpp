/*
 * Runs one set of tests on both full-screen units, interstitial and rewarded, and then a few on
 * the rewarded unit alone. A kind type supplies the unit class, the ad format, a common form of
 * Show and the expected results, and the fixture template uses it to make units and drive them.
 * The usual path is load, network answer, a frame to deliver it, show, then close. Load and show
 * counts belong to the network and not to a unit, so tests compare them with values taken just
 * before the step under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

#include "ads/admob_interstitial.h"
#include "ads/admob_rewarded.h"
#include "ads/ads_fixture.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

using platform::AdFormat;
using Quillon::AdMobIntegration::AdmobInterstitial;
using Quillon::AdMobIntegration::AdmobRewarded;
using Quillon::AdMobIntegration::InterstitialStatus;
using Quillon::AdMobIntegration::RewardedStatus;

namespace {

/// A show request in one status: what it leads to. Statuses by value: 0 NotLoaded,
/// 1 Loading, 2 Loaded, 3 Showing.
struct ShowRow {
    int start;
    int after;
    // These three count what the request alone causes, not what happened while reaching the start
    // status.
    int loads;
    int shows;
    int onShow;
    // The unit's flag after the request: true while a show waits for a load to finish.
    bool showOnLoad;
};

// Lets the shared tests treat an interstitial like a rewarded ad. The callback is dropped because
// an interstitial pays nothing. In the last row a request while showing is passed on to the ad and
// raises OnShow again.
struct InterstitialKind {
    using Unit = AdmobInterstitial;
    static constexpr AdFormat kFormat = AdFormat::Interstitial;
    static void Show(Unit& unit, std::function<void()>) { unit.Show(); }
    static std::vector<ShowRow> ShowTable() {
        return {{0, 1, 1, 0, 0, true},
                {1, 1, 0, 0, 0, true},
                {2, 3, 0, 1, 1, false},
                {3, 3, 0, 1, 1, false}};
    }
};

struct RewardedKind {
    using Unit = AdmobRewarded;
    static constexpr AdFormat kFormat = AdFormat::Rewarded;
    static void Show(Unit& unit, std::function<void()> onReward) {
        // The callback is copied into the lambda because it runs later, when a reward is
        // delivered. The reward's value is not needed here, as the tests only note who was paid.
        unit.Show([onReward](const platform::Reward&) { onReward(); });
    }
    // While showing, a request is ignored entirely.
    static std::vector<ShowRow> ShowTable() {
        return {{0, 1, 1, 0, 0, true},
                {1, 1, 0, 0, 0, true},
                {2, 3, 0, 1, 1, false},
                {3, 3, 0, 0, 0, false}};
    }
};

// Holds the helpers shared by both kinds. Since the base class depends on a template parameter,
// the typed tests have to reach these members through this.
template <class Kind>
class FullScreenUnitTest : public AdsTest {
  protected:
    using Unit = typename Kind::Unit;

    std::unique_ptr<Unit> Make(bool preloading = false) {
        return std::make_unique<Unit>("unit-id", preloading);
    }
    // The newest load of this format on the whole network, whichever unit asked for it. A test
    // that needs an ad's id after a later load has to store it first.
    platform::AdId Last() const { return fake.LastLoad(Kind::kFormat); }
    int Loads() const { return fake.LoadCount(Kind::kFormat); }
    // Turns either status enum into the number used in the tables, so both enums must keep the
    // same order of values.
    int Status(const Unit& unit) const { return static_cast<int>(unit.Status); }

    /// A show request whose reward callback notes `tag` in `paidTo`.
    void Show(Unit& unit, int tag) {
        Kind::Show(unit, [this, tag] { paidTo.push_back(tag); });
    }
    /// Drives a fresh unit to status `status` (0..3) through the network.
    void Drive(Unit& unit, int status) {
        // The steps add up: status 3 runs the load, its completion and the show. That show carries
        // tag 1, which is why tests give their own later request tag 2.
        if (status >= 1) unit.LoadAd();
        if (status >= 2) {
            fake.CompleteLoad(Last());
            Frames(1);
        }
        if (status == 3) Show(unit, 1);
        // A failed assertion here leaves only Drive; the calling test carries on.
        ASSERT_EQ(Status(unit), status);
    }

    // Tags in the order in which they were paid. It stays empty for interstitials.
    std::vector<int> paidTo;
};

using Kinds = ::testing::Types<InterstitialKind, RewardedKind>;
TYPED_TEST_SUITE(FullScreenUnitTest, Kinds);

}  // namespace

TYPED_TEST(FullScreenUnitTest, ShowRequestsInEveryStatus) {
    for (const ShowRow& row : TypeParam::ShowTable()) {
        SCOPED_TRACE("status " + std::to_string(row.start));
        auto unit = this->Make();
        this->Drive(*unit, row.start);
        int loads = this->Loads(), shows = this->fake.TotalShows(), onShow = 0;
        // Added after Drive, so the show that led to status 3 is not counted.
        unit->OnShow += [&] { ++onShow; };
        this->Show(*unit, 2);
        EXPECT_EQ(this->Status(*unit), row.after);
        EXPECT_EQ(this->Loads() - loads, row.loads);
        EXPECT_EQ(this->fake.TotalShows() - shows, row.shows);
        EXPECT_EQ(onShow, row.onShow);
        EXPECT_EQ(unit->showOnLoad, row.showOnLoad);
    }
}

TYPED_TEST(FullScreenUnitTest, LoadAdStartsALoadOnlyWhenNotLoaded) {
    for (int start : {0, 1, 2, 3}) {
        SCOPED_TRACE("status " + std::to_string(start));
        auto unit = this->Make();
        this->Drive(*unit, start);
        int loads = this->Loads();
        unit->LoadAd();
        EXPECT_EQ(this->Loads() - loads, start == 0 ? 1 : 0);
        EXPECT_EQ(this->Status(*unit), start == 0 ? 1 : start);
    }
}

// Combines a plain load or a waiting show with success or failure. With a show waiting, success
// goes straight to Showing and clears showOnLoad; failure goes back to NotLoaded and keeps the
// flag set.
TYPED_TEST(FullScreenUnitTest, LoadOutcomesWithAndWithoutAWaitingShow) {
    struct Row {
        bool showWaiting;
        bool success;
        int after;
        int shows;
        bool showOnLoad;
        int loaded;
        int failed;
    };
    const Row rows[] = {
        {false, true, 2, 0, false, 1, 0},
        {true, true, 3, 1, false, 1, 0},
        {false, false, 0, 0, false, 0, 1},
        {true, false, 0, 0, true, 0, 1},  // the show request outlives the failure
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.showWaiting ? "show waiting, " : "no show, ") +
                     (row.success ? "loaded" : "failed"));
        auto unit = this->Make();
        int loaded = 0, failed = 0;
        std::string error;
        unit->OnAdLoaded += [&] { ++loaded; };
        unit->OnAdLoadFailed += [&](const std::string& e) { ++failed, error = e; };
        // Both branches start exactly one load, because Show on a unit that is not loaded starts
        // it itself.
        row.showWaiting ? this->Show(*unit, 1) : unit->LoadAd();
        int shows = this->fake.TotalShows();
        row.success ? this->fake.CompleteLoad(this->Last())
                    : this->fake.FailLoad(this->Last(), "No fill.", 3);
        this->Frames(1);
        EXPECT_EQ(this->Status(*unit), row.after);
        EXPECT_EQ(this->fake.TotalShows() - shows, row.shows);
        EXPECT_EQ(unit->showOnLoad, row.showOnLoad);
        EXPECT_EQ(loaded, row.loaded);
        EXPECT_EQ(failed, row.failed);
        if (failed) {
            EXPECT_EQ(error, "Code: 3, Message: No fill.");
        }
        EXPECT_EQ(unit->adUnit != nullptr, row.success);
    }
}

// LoadAd alone leads to a show here, since the flag set by the first request is still standing
// when the second load completes.
TYPED_TEST(FullScreenUnitTest, AShowRequestBeforeAFailedLoadIsHonouredByALaterDirectLoad) {
    auto unit = this->Make();
    this->Show(*unit, 1);
    this->fake.FailLoad(this->Last());
    this->Frames(1);
    EXPECT_EQ(this->fake.TotalShows(), 0);
    EXPECT_EQ(this->Loads(), 1) << "no retry on its own";
    unit->LoadAd();
    this->CompleteLast(TypeParam::kFormat);
    EXPECT_EQ(this->Status(*unit), 3);
    EXPECT_EQ(this->fake.ShowCount(this->Last()), 1);
    this->fake.Reward(this->Last(), "coins", 1);
    this->Frames(1);
    // Tag 1 proves that the callback given before the failure was kept as well. An interstitial
    // has no callback to check.
    if constexpr (TypeParam::kFormat == AdFormat::Rewarded) {
        EXPECT_EQ(this->paidTo, std::vector<int>{1});
    }
}

TYPED_TEST(FullScreenUnitTest, TwoShowRequestsBeforeTheLoadStartOneLoadAndOneShow) {
    auto unit = this->Make();
    this->Show(*unit, 1);
    this->Show(*unit, 2);
    EXPECT_EQ(this->Loads(), 1);
    EXPECT_EQ(this->fake.TotalShows(), 0);
    this->CompleteLast(TypeParam::kFormat);
    EXPECT_EQ(this->fake.TotalShows(), 1);
    EXPECT_EQ(this->Status(*unit), 3);
}

TYPED_TEST(FullScreenUnitTest, IsReadyOnlyWhenLoadedAndTheSdkCanShowTheAd) {
    struct Row {
        int status;
        bool sdkCanShow;
        bool ready;
    };
    // Only the expired row changes the network's answer about showing. The last row tells that an
    // ad already on screen is not ready, even though the network would allow it.
    for (const Row& row : {Row{0, true, false}, Row{1, true, false}, Row{2, true, true},
                           Row{2, false, false}, Row{3, true, false}}) {
        SCOPED_TRACE("status " + std::to_string(row.status) + (row.sdkCanShow ? "" : ", expired"));
        auto unit = this->Make();
        this->Drive(*unit, row.status);
        if (!row.sdkCanShow) this->fake.SetCanShow(this->Last(), false);
        EXPECT_EQ(unit->IsReady(), row.ready);
    }
}

TYPED_TEST(FullScreenUnitTest, ClosingDestroysTheAdAndPreloadsTheNextOneWhenAsked) {
    for (bool preloading : {true, false}) {
        SCOPED_TRACE(preloading ? "preloading" : "not preloading");
        auto unit = this->Make(preloading);
        EXPECT_EQ(this->Status(*unit), preloading ? 1 : 0) << "preloading loads at construction";
        // A preloading unit already has its load under way from the constructor, so both passes
        // have one load to complete.
        if (!preloading) unit->LoadAd();
        this->CompleteLast(TypeParam::kFormat);
        this->Show(*unit, 1);
        // Has to be stored before the close, because a preloading unit then starts a new load and
        // Last would name that one.
        platform::AdId shown = this->Last();
        int closed = 0, loads = this->Loads();
        unit->OnAdClosed += [&] { ++closed; };
        this->fake.Close(shown);
        this->Frames(1);
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(this->fake.IsDestroyed(shown));
        EXPECT_EQ(unit->adUnit, nullptr);
        EXPECT_EQ(this->Status(*unit), preloading ? 1 : 0);
        EXPECT_EQ(this->Loads() - loads, preloading ? 1 : 0);
    }
}

TYPED_TEST(FullScreenUnitTest, ImpressionsAndClicksPassThrough) {
    auto unit = this->Make();
    this->Drive(*unit, 3);
    int impressions = 0, clicks = 0;
    unit->OnAdImpressionRecorded += [&] { ++impressions; };
    unit->OnAdClicked += [&] { ++clicks; };
    this->fake.Impression(this->Last());
    this->fake.Click(this->Last());
    this->Frames(1);
    EXPECT_EQ(impressions, 1);
    EXPECT_EQ(clicks, 1);
}

// Covers both moments at which a unit can go: with the load still pending, where the ad is
// destroyed once it arrives, and with the ad already held, where it is destroyed at once.
TYPED_TEST(FullScreenUnitTest, AUnitGoneBeforeItsLoadCompletesDropsTheAd) {
    auto unit = this->Make(true);
    platform::AdId pending = this->Last();
    unit.reset();
    this->fake.CompleteLoad(pending);
    this->Frames(1);
    EXPECT_TRUE(this->fake.IsDestroyed(pending));

    auto loaded = this->Make(true);
    this->CompleteLast(TypeParam::kFormat);
    platform::AdId held = this->Last();
    loaded.reset();
    EXPECT_TRUE(this->fake.IsDestroyed(held)) << "a discarded unit destroys its ad";
}

// Rewarded only.

class AdmobRewardedTest : public FullScreenUnitTest<RewardedKind> {};

// Drive registered tag 1 when it showed the ad, and the request with tag 2 is ignored, so the
// reward goes to 1.
TEST_F(AdmobRewardedTest, AShowWhileShowingKeepsTheEarlierRewardCallback) {
    auto unit = Make();
    Drive(*unit, 3);
    Show(*unit, 2);
    fake.Reward(Last(), "coins", 1);
    Frames(1);
    EXPECT_EQ(paidTo, std::vector<int>{1});
}

// A second request during the load replaces the stored callback instead of adding to it, so tag 1
// is never paid.
TEST_F(AdmobRewardedTest, TheLatestShowRequestBeforeTheLoadIsTheOnePaid) {
    auto unit = Make();
    Show(*unit, 1);
    Show(*unit, 2);
    CompleteLast(AdFormat::Rewarded);
    fake.Reward(Last(), "coins", 1);
    Frames(1);
    EXPECT_EQ(paidTo, std::vector<int>{2});
}

// The unit passes on each notice without filtering repeats, so two notices give two payments.
// Booking a repeated reward just once is left to the game code above it.
TEST_F(AdmobRewardedTest, OnlyTheSdksRewardNoticePaysAndEachNoticePaysOnce) {
    auto unit = Make();
    Drive(*unit, 3);
    platform::AdId shown = Last();
    fake.Impression(shown);
    fake.Click(shown);
    Frames(1);
    EXPECT_TRUE(paidTo.empty());
    fake.Reward(shown, "coins", 1);
    fake.Reward(shown, "coins", 1);
    fake.Close(shown);
    Frames(1);
    // The inner parentheses keep the macro from reading the comma in the braces as another
    // argument.
    EXPECT_EQ(paidTo, (std::vector<int>{1, 1}));
}

TEST_F(AdmobRewardedTest, TheRewardCallbackRunsOnTheMainThreadWhenTheSdkFiresFromAnother) {
    auto unit = Make();
    Drive(*unit, 2);
    std::vector<std::thread::id> threads;
    unit->Show([&](const platform::Reward& reward) {
        threads.push_back(std::this_thread::get_id());
        EXPECT_EQ(reward.Amount, 5.0);
    });
    platform::AdId shown = Last();
    std::thread sdkThread([&] {
        fake.Reward(shown, "coins", 5);
        fake.Close(shown);
    });
    // After the join both notices have been reported and the list can be read without a race. It
    // is still empty, which shows that nothing ran on the other thread.
    sdkThread.join();
    EXPECT_TRUE(threads.empty());
    Frames(1);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    // The close arrived in the same frame as the reward and did not swallow it. Without preloading
    // the unit ends up unloaded.
    EXPECT_EQ(unit->Status, RewardedStatus::NotLoaded);
}
