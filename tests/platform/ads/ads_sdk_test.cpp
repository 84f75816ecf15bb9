/*
 * Tests the layer between game code and an ad network, with a scripted network that answers only
 * when told to. A request goes from the SDK to the network, the answer comes back as a notice from
 * whatever thread reports it, and the SDK holds it until the next frame on the main thread. The
 * tests therefore follow a pattern of request, answer, Frames(1), check. Much of the file is about
 * notices that come too late: after a destroy, a timeout, a network swap or the end of the engine.
 * Those must be dropped without reaching a callback.
 */
#include "platform/ads/ads_sdk.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/rewarded_ad.h"
#include "support/engine_fixture.h"
#include "support/scripted_ad_network.h"

using platform::AdFormat;
using platform::AdsSdk;

namespace {

// The initialisers run in member order, so the scripted network is in place before the SDK is
// fetched. Both members refer to things tied to the engine: after a swap fake has to be pointed at
// the new network, and after m_engine.reset() neither may be used.
class AdsSdkTest : public EngineTest {
  protected:
    AdsSdkTest() : fake(&ScriptedAdNetwork::Install(engine())), sdk(AdsSdk::Current()) {}

    // Asks for an ad, answers the request and runs the frame that delivers the answer. The
    // callback writes to a local by reference, which works because it runs before this returns.
    // The result is null if no answer was delivered.
    std::shared_ptr<platform::RewardedAd> LoadRewarded() {
        std::shared_ptr<platform::RewardedAd> loaded;
        sdk.LoadRewarded("unit", {}, [&](auto ad, auto) { loaded = ad; });
        fake->CompleteLoad(fake->LastLoad(AdFormat::Rewarded));
        Frames(1);
        return loaded;
    }

    ScriptedAdNetwork* fake;
    AdsSdk& sdk;
};

// Runs `report` on a thread of its own, as a real SDK would.
template <class F>
void FromAnotherThread(F report) {
    // Joining at once means the report is complete when this returns, so a test can check the
    // state before the next frame without a race.
    std::thread(report).join();
}

}  // namespace

// Uses the plain engine fixture, because AdsSdkTest would already have replaced the default
// network.
TEST_F(EngineTest, TheDefaultSdkRunsTheLocalNetworkFromContent) {
    auto* local = dynamic_cast<platform::LocalAdNetwork*>(&AdsSdk::Current().network());
    ASSERT_NE(local, nullptr);
    EXPECT_FALSE(local->config().houseAds.empty());
    EXPECT_FALSE(m_log.Contains("ads:"));
}

TEST_F(AdsSdkTest, NoticesFromAnotherThreadReachGameCodeOnlyOnTheMainThreadAtTheNextFrame) {
    auto ad = LoadRewarded();
    ASSERT_NE(ad, nullptr);
    const auto mainThread = std::this_thread::get_id();
    // These vectors need no lock as long as the promise under test holds: the callbacks run on the
    // main thread, never on the one that reports.
    std::vector<std::thread::id> rewardThreads, closeThreads;
    platform::Reward got;
    ad->OnAdFullScreenContentClosed += [&] { closeThreads.push_back(std::this_thread::get_id()); };
    ad->Show([&](const platform::Reward& reward) {
        got = reward;
        rewardThreads.push_back(std::this_thread::get_id());
    });
    FromAnotherThread([&] {
        fake->Reward(ad->id(), "coins", 2);
        fake->Close(ad->id());
    });
    EXPECT_TRUE(rewardThreads.empty()) << "nothing runs on the network's thread";
    // One frame delivers both waiting notices.
    Frames(1);
    ASSERT_EQ(rewardThreads.size(), 1u);
    EXPECT_EQ(rewardThreads[0], mainThread);
    ASSERT_EQ(closeThreads.size(), 1u);
    EXPECT_EQ(closeThreads[0], mainThread);
    EXPECT_EQ(got.Type, "coins");
    EXPECT_EQ(got.Amount, 2.0);
}

TEST_F(AdsSdkTest, LoadCompletionsGetTheAdOrTheErrorText) {
    std::shared_ptr<platform::InterstitialAd> ok, failed = nullptr;
    std::optional<platform::AdError> okError, failError;
    sdk.LoadInterstitial("a", {}, [&](auto ad, auto error) { ok = ad, okError = error; });
    sdk.LoadInterstitial("b", {}, [&](auto ad, auto error) { failed = ad, failError = error; });
    // Requests are listed in the order they were made, so index 0 is unit "a". The answers are
    // then matched by id, not by order.
    auto loads = fake->loads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].unitId, "a");
    fake->CompleteLoad(loads[0].id);
    fake->FailLoad(loads[1].id, "No fill.", 3);
    Frames(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(okError);
    EXPECT_TRUE(ok->CanShowAd());
    EXPECT_EQ(failed, nullptr);
    ASSERT_TRUE(failError);
    EXPECT_EQ(failError->ToString(), "Code: 3, Message: No fill.");
}

TEST_F(AdsSdkTest, ADestroyedAdHearsNothingMoreAndLeavesTheNetwork) {
    auto ad = LoadRewarded();
    int closes = 0, rewards = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closes; };
    ad->Show([&](const platform::Reward&) { ++rewards; });
    // The reward is now waiting in the queue, reported while the ad was still alive. Delivery must
    // check the ad again, or the destroyed ad would still pay out.
    FromAnotherThread([&] { fake->Reward(ad->id(), "coins", 1); });
    ad->Destroy();  // before the posted notice is drained
    fake->Close(ad->id());
    Frames(1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(fake->IsDestroyed(ad->id()));
    EXPECT_FALSE(ad->CanShowAd());

    auto dropped = LoadRewarded();
    // The id is read first because the ad is gone after the reset. The destruction also shows that
    // the SDK keeps no owning pointer to an ad it has handed out.
    platform::AdId id = dropped->id();
    dropped.reset();  // the last owner letting go destroys it too
    EXPECT_TRUE(fake->IsDestroyed(id));
}

TEST_F(AdsSdkTest, NoticesAfterTheEngineIsGoneAreDropped) {
    auto ad = LoadRewarded();
    int rewards = 0;
    ad->Show([&](const platform::Reward&) { ++rewards; });
    // The reporter and the id are copied while the engine still exists, so the late report below
    // does not go through the network object or the SDK.
    auto report = fake->reporter();
    platform::AdId id = ad->id();
    m_engine.reset();
    FromAnotherThread([&] { report({id, platform::AdNotice::Kind::Rewarded, {}, {"coins", 1}}); });
    // The ad outlives its SDK: every operation is now a no-op.
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show([&](const platform::Reward&) { ++rewards; });
    ad->Destroy();
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsSdkTest, SwappingTheNetworkRetiresEveryAdAndPendingLoadOfTheOldOne) {
    auto ad = LoadRewarded();
    int completions = 0;
    sdk.LoadInterstitial("pending", {}, [&](auto, auto) { ++completions; });
    // Taken from the old network before the swap. Calling it afterwards imitates a network that
    // still answers a request from its earlier life.
    auto oldReport = fake->reporter();
    platform::AdId pending = fake->LastLoad(AdFormat::Interstitial);
    uint64_t before = sdk.generation();

    ScriptedAdNetwork& fresh = ScriptedAdNetwork::Install(engine());
    oldReport({pending, platform::AdNotice::Kind::Loaded, {}, {}});
    Frames(1);
    // The generation changes with the network, which marks older ads and loads as belonging to the
    // past. The pending load gets no completion at all, not even an error.
    EXPECT_NE(sdk.generation(), before);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show(nullptr);
    // The old ad must not be passed on to the new network, which knows nothing of it.
    EXPECT_EQ(fresh.TotalShows(), 0);
}

TEST_F(AdsSdkTest, InitialisationCompletesOnTheMainThread) {
    int done = 0;
    sdk.Initialize([&] { ++done; });
    auto inits = fake->initializations();
    ASSERT_EQ(inits.size(), 1u);
    // The report leaves from another thread, so done has to stay 0 until the frame.
    FromAnotherThread([&] { fake->CompleteInitialize(inits[0]); });
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 1);
    fake->CompleteInitialize(inits[0]);  // a repeated report is not a second completion
    Frames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(AdsSdkTest, BannerViewsLoadWithTheirPlaceAndReportLoadedAndFailed) {
    auto view =
        sdk.CreateBannerView("banner-unit", platform::AdSize::Banner(), platform::AdPosition::Top);
    int loaded = 0;
    std::string failure;
    view->OnBannerAdLoaded += [&] { ++loaded; };
    view->OnBannerAdLoadFailed += [&](const platform::AdError& e) { failure = e.ToString(); };
    EXPECT_TRUE(fake->loads().empty()) << "a view loads only when asked";
    view->LoadAd({});
    auto loads = fake->loads();
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].format, AdFormat::Banner);
    EXPECT_EQ(loads[0].unitId, "banner-unit");
    EXPECT_EQ(loads[0].position, platform::AdPosition::Top);
    EXPECT_EQ(loads[0].size, platform::AdSize::Banner());
    // One LoadAd gets two answers here and the view passes on both. That differs from full-screen
    // ads, where the first answer settles the load.
    fake->FailLoad(view->id(), "Network error.", 2);
    fake->CompleteLoad(view->id());
    Frames(1);
    EXPECT_EQ(failure, "Code: 2, Message: Network error.");
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdsSdkTest, ALoadWithNoAnswerFailsAfterTheTimeoutAndALateAnswerIsDropped) {
    // With a limit of 2 s, "silent" starts at 0 and would expire at 2.0; "answered" starts at 1.0
    // and would expire at 3.0. The checks fall at 1.5, 2.5 and 5.5 s, so each deadline has passed
    // before its result is judged.
    sdk.SetLoadTimeout(2.0);
    struct Outcome {
        int calls = 0;
        bool gotAd = false;
        std::string error;
    };
    Outcome silent, answered;
    // Makes a load callback that writes into the given Outcome by reference, so the Outcome must
    // live until the last possible answer. Counting the calls is what reveals a second completion.
    auto record = [](Outcome& into) {
        return [&into](std::shared_ptr<platform::RewardedAd> ad,
                       std::optional<platform::AdError> error) {
            ++into.calls;
            into.gotAd = ad != nullptr;
            into.error = error ? error->ToString() : "";
        };
    };
    sdk.LoadRewarded("silent", {}, record(silent));
    const platform::AdId silentId = fake->LastLoad(AdFormat::Rewarded);
    Seconds(1.0);
    sdk.LoadRewarded("answered", {}, record(answered));
    const platform::AdId answeredId = fake->LastLoad(AdFormat::Rewarded);
    Seconds(0.5);
    EXPECT_EQ(silent.calls, 0) << "still within its time";
    fake->CompleteLoad(answeredId);
    Seconds(1.0);
    EXPECT_EQ(silent.calls, 1);
    EXPECT_FALSE(silent.gotAd);
    EXPECT_EQ(silent.error, "Code: 2, Message: Timeout.");
    EXPECT_TRUE(fake->IsDestroyed(silentId)) << "the network may forget it";
    EXPECT_EQ(answered.calls, 1);
    EXPECT_TRUE(answered.gotAd);

    // The network wakes up at last and answers the timed-out load, twice even: nobody hears it.
    fake->CompleteLoad(silentId);
    fake->FailLoad(silentId);
    Seconds(3.0);
    EXPECT_EQ(silent.calls, 1);
    EXPECT_EQ(answered.calls, 1) << "an answered load never times out";

    // A new network keeps the timeout.
    fake = &ScriptedAdNetwork::Install(engine());
    Outcome next;
    sdk.LoadInterstitial("next", {}, [&](auto ad, auto error) {
        ++next.calls;
        next.gotAd = ad != nullptr;
        next.error = error ? error->ToString() : "";
    });
    Seconds(2.5);
    EXPECT_EQ(next.calls, 1);
    EXPECT_EQ(next.error, "Code: 2, Message: Timeout.");
}

TEST_F(AdsSdkTest, ANetworkThatAnswersTwiceIsHeardOnce) {
    // The two answers given to one load, in order; true means loaded, false means failed.
    struct Answer {
        const char* name;
        bool firstLoads;
        bool secondLoads;
    };
    for (Answer a :
         {Answer{"loaded twice", true, true}, Answer{"loaded, then failed", true, false},
          Answer{"failed, then loaded", false, true}, Answer{"failed twice", false, false}}) {
        SCOPED_TRACE(a.name);
        int calls = 0;
        std::shared_ptr<platform::InterstitialAd> got;
        sdk.LoadInterstitial("unit", {}, [&](auto ad, auto) {
            ++calls;
            got = ad;
        });
        const platform::AdId id = fake->LastLoad(AdFormat::Interstitial);
        // Both answers are given before a frame runs, so the second is already on its way when the
        // first is delivered.
        for (bool loads : {a.firstLoads, a.secondLoads}) {
            if (loads)
                fake->CompleteLoad(id);
            else
                fake->FailLoad(id);
        }
        Frames(1);
        EXPECT_EQ(calls, 1);
        // The first answer decides: a failure followed by a load gives no ad, and a load followed
        // by a failure keeps it.
        EXPECT_EQ(got != nullptr, a.firstLoads);
        // Without an ad there is nothing to show or close. The other cases go on to prove that the
        // ignored second answer did no harm to the ad.
        if (!got) continue;
        int closes = 0;
        got->OnAdFullScreenContentClosed += [&] { ++closes; };
        got->Show();
        fake->Close(id);
        Frames(1);
        EXPECT_EQ(closes, 1);
        got->Destroy();
        fake->Close(id);  // a second close, after the owner let go
        Frames(1);
        EXPECT_EQ(closes, 1);
    }
}
