/*
 * Tests the built-in ad network, which makes up its own loads and countdowns from a config. It is
 * used through the SDK, with a presenter that records what it should draw and lets the test press
 * the buttons. A load is answered after its latency, Show hands the presenter a set of callbacks,
 * and pressing those produces the notices that game code hears on a later frame. Since timers may
 * run on a worker thread, the tests pump frames until something has happened instead of counting
 * frames. The last test drives a network without the SDK to see where its notices come from.
 */
#include "platform/ads/local_ad_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/ads/ad_presenter.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/headless_ad_presenter.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"
#include "support/ad_schedulings.h"
#include "support/engine_fixture.h"

using platform::AdFormat;
using platform::AdId;
using platform::AdsSdk;
using platform::LocalAdNetwork;
using platform::LocalAdNetworkConfig;

namespace {

/// Draws nothing; keeps what it was asked to present so the test can play the player.
class RecordingPresenter : public platform::AdPresenter {
  public:
    // Keeps a copy, callbacks included, so a test can go on pressing buttons after the ad was
    // dismissed. presented counts the calls and does not fall on Dismiss, so it can prove that an
    // ad was never shown.
    void Present(const platform::AdPresentation& p) override {
        showing[p.id] = p;
        ++presented;
    }
    void Dismiss(AdId id) override { showing.erase(id); }
    void ShowBanner(const platform::BannerPresentation& b) override { banners[b.id] = b; }
    void HideBanner(AdId id) override { banners.erase(id); }

    std::map<AdId, platform::AdPresentation> showing;
    std::map<AdId, platform::BannerPresentation> banners;
    int presented = 0;
};

// With a fill rate of 1, a failure rate of 0 and a house ad to show, loads succeed whatever is
// drawn at random. The countdowns cost no time with the recording presenter, because the test
// itself says when they end.
LocalAdNetworkConfig QuickConfig() {
    LocalAdNetworkConfig config;
    config.loadLatencySeconds = 0.0;
    config.fillRate = 1.0;
    config.failureRate = 0.0;
    config.interstitialCountdownSeconds = 5.0;
    config.rewardedCountdownSeconds = 15.0;
    config.reward = {"coins", 1.0};
    config.houseAds = {{"garage", "ads/garage.png", "Garajda yeni arabalar!", "Garaja git"}};
    return config;
}

// Every case runs with the network's timers on its worker thread and on the main loop's frame.
class LocalAdNetworkTest : public EngineTest,
                           public testing::WithParamInterface<LocalAdNetwork::Scheduling> {
  protected:
    // Installs a new network in place of the current one; local then points to the new one and is
    // taken before ownership moves to the SDK. The recording presenter is set before any ad can
    // load. With record false the network keeps its own presenter.
    void Use(LocalAdNetworkConfig config, bool record = true) {
        auto network = std::make_unique<LocalAdNetwork>(std::move(config), 7, GetParam());
        local = network.get();
        if (record) local->SetPresenter(presenter);
        AdsSdk::Current().SetNetwork(std::move(network));
    }

    /// Runs frames until `done` holds; the network answers after real time has passed.
    template <class Pred>
    bool PumpUntil(Pred done) {
        // A frame is needed to deliver notices, and the sleep lets real time pass for the timers.
        // The bound of 5000 rounds, at least 5 seconds, turns a missing answer into a failed check
        // instead of a hang.
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The outcome of a load. done is separate because a failed load leaves ad null, just like one
    // that has not been answered yet.
    template <class Ad>
    struct Loaded {
        std::shared_ptr<Ad> ad;
        std::optional<platform::AdError> error;
        bool done = false;
    };
    std::shared_ptr<Loaded<platform::RewardedAd>> LoadRewarded(const std::string& unit = "unit") {
        // The callback shares ownership of the result, so an answer that comes after the test has
        // let go still has somewhere to write.
        auto out = std::make_shared<Loaded<platform::RewardedAd>>();
        AdsSdk::Current().LoadRewarded(unit, {}, [out](auto ad, auto error) {
            out->ad = ad, out->error = error, out->done = true;
        });
        return out;
    }
    // Waits for the ad before returning. On a timeout it returns null with a failure recorded,
    // which is why callers assert on the pointer before they use it.
    std::shared_ptr<platform::InterstitialAd> LoadInterstitial() {
        std::shared_ptr<platform::InterstitialAd> loaded;
        AdsSdk::Current().LoadInterstitial("unit", {}, [&](auto ad, auto) { loaded = ad; });
        EXPECT_TRUE(PumpUntil([&] { return loaded != nullptr; }));
        return loaded;
    }

    // Shared with the network, so it survives a change of network and its records carry over.
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    LocalAdNetwork* local = nullptr;
};

}  // namespace

TEST_P(LocalAdNetworkTest, ARewardedAdPaysOnlyWhenClosedAfterItsCountdownHasRunOut) {
    struct Case {
        const char* name;
        bool countdownRanOut;
        int rewards;
    };
    // Both cases make the same presses; what differs is whether the countdown ended first. Closing
    // early is allowed for a rewarded ad but pays nothing.
    for (const Case& c : {Case{"closed early", false, 0}, Case{"watched to the end", true, 1}}) {
        SCOPED_TRACE(c.name);
        Use(QuickConfig());
        auto load = LoadRewarded();
        ASSERT_TRUE(PumpUntil([&] { return load->done; }));
        ASSERT_NE(load->ad, nullptr);
        int rewards = 0, closes = 0, impressions = 0;
        load->ad->OnAdFullScreenContentClosed += [&] { ++closes; };
        load->ad->OnAdImpressionRecorded += [&] { ++impressions; };
        load->ad->Show([&](const platform::Reward& r) {
            ++rewards;
            EXPECT_EQ(r.Type, "coins");
        });
        // No frame has run since Show, so the presenter is called directly and not through the
        // queue.
        ASSERT_EQ(presenter->showing.count(load->ad->id()), 1u);
        // A copy, because the first press removes the entry from the map and the second press
        // still needs the callback.
        platform::AdPresentation shown = presenter->showing.at(load->ad->id());
        EXPECT_EQ(shown.countdownSeconds, 15.0);
        EXPECT_TRUE(shown.closableDuringCountdown);
        EXPECT_EQ(shown.ad.headline, "Garajda yeni arabalar!");
        if (c.countdownRanOut) shown.countdownEnded();
        shown.closePressed();
        shown.closePressed();  // a second press on a closed ad pays nothing more
        EXPECT_TRUE(PumpUntil([&] { return closes > 0; }));
        // A few more frames give a wrong second close or reward the chance to turn up before the
        // counts are checked.
        Frames(3);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(impressions, 1);
        EXPECT_TRUE(presenter->showing.empty());
    }
}

TEST_P(LocalAdNetworkTest, AnInterstitialClosesOnlyOnceItsCountdownHasRunOut) {
    Use(QuickConfig());
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->CanShowAd());
    int closes = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closes; };
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd()) << "a shown ad is spent";
    platform::AdPresentation shown = presenter->showing.at(ad->id());
    EXPECT_FALSE(shown.closableDuringCountdown);
    EXPECT_EQ(shown.countdownSeconds, 5.0);
    shown.closePressed();  // no close control yet
    // These frames would deliver a close if the early press had been accepted.
    Frames(5);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(presenter->showing.count(ad->id()), 1u);
    shown.countdownEnded();
    shown.closePressed();
    EXPECT_TRUE(PumpUntil([&] { return closes == 1; }));
}

TEST_P(LocalAdNetworkTest, LoadsFailWithTheErrorOfTheirCause) {
    struct Case {
        const char* name;
        double fillRate;
        double failureRate;
        std::string unit;
        bool noHouseAds;
        std::string error;
    };
    // Each row departs from the working config in one respect. The failing network keeps its fill
    // rate of 1, so the network error cannot be mistaken for a lack of fill, and an empty house ad
    // list counts as no fill even at that rate.
    const Case cases[] = {
        {"fill rate 0", 0.0, 0.0, "unit", false, "Code: 3, Message: No fill."},
        {"failure rate 1", 1.0, 1.0, "unit", false, "Code: 2, Message: Network error."},
        {"no house ads", 1.0, 0.0, "unit", true, "Code: 3, Message: No fill."},
        {"no unit id", 1.0, 0.0, "", false, "Code: 1, Message: Invalid ad unit id."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdNetworkConfig config = QuickConfig();
        config.fillRate = c.fillRate;
        config.failureRate = c.failureRate;
        if (c.noHouseAds) config.houseAds.clear();
        Use(config);
        auto load = LoadRewarded(c.unit);
        ASSERT_TRUE(PumpUntil([&] { return load->done; }));
        EXPECT_EQ(load->ad, nullptr);
        ASSERT_TRUE(load->error);
        EXPECT_EQ(load->error->ToString(), c.error);
    }
}

TEST_P(LocalAdNetworkTest, AnAdPastItsLifetimeCannotBeShownAndReportsItselfClosed) {
    LocalAdNetworkConfig config = QuickConfig();
    // With a lifetime of zero the ad is stale as soon as it has loaded, so no waiting is needed.
    // The load itself still succeeds.
    config.adLifetimeSeconds = 0.0;
    Use(config);
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->CanShowAd());
    int closes = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closes; };
    ad->Show();
    EXPECT_EQ(presenter->presented, 0);
    // The close is reported although nothing was presented, so game code that waits for it before
    // moving on does not get stuck.
    EXPECT_TRUE(PumpUntil([&] { return closes == 1; }));
}

TEST_P(LocalAdNetworkTest, ABannerGoesUpOnceLoadedAndComesDownWhenDestroyed) {
    Use(QuickConfig());
    auto view = AdsSdk::Current().CreateBannerView("unit", platform::AdSize::Banner(),
                                                   platform::AdPosition::Top);
    int loaded = 0, impressions = 0, clicks = 0;
    view->OnBannerAdLoaded += [&] { ++loaded; };
    view->OnAdImpressionRecorded += [&] { ++impressions; };
    view->OnAdClicked += [&] { ++clicks; };
    view->LoadAd({});
    // The impression is awaited and loaded is then checked without further frames, so the loaded
    // notice must have come no later than the impression.
    ASSERT_TRUE(PumpUntil([&] { return impressions == 1; }));
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(presenter->banners.count(view->id()), 1u);
    presenter->banners.at(view->id()).clicked();
    EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
    view->Destroy();
    // Checked without a frame: the banner is taken down within Destroy itself.
    EXPECT_TRUE(presenter->banners.empty());
}

TEST_P(LocalAdNetworkTest, TheHeadlessPresenterWatchesEveryAdToTheEnd) {
    LocalAdNetworkConfig config = QuickConfig();
    // This presenter really lets the countdown run, so half a second replaces the 15 to stay well
    // inside the limit of PumpUntil.
    config.rewardedCountdownSeconds = 0.5;
    Use(config, false);
    auto load = LoadRewarded();
    ASSERT_TRUE(PumpUntil([&] { return load->done; }));
    ASSERT_NE(load->ad, nullptr);
    int rewards = 0, closes = 0;
    load->ad->OnAdFullScreenContentClosed += [&] { ++closes; };
    load->ad->Show([&](const platform::Reward&) { ++rewards; });
    // Nothing was set as presenter, so this is the network's default. The cast to a reference
    // throws if it is of another type.
    auto& headless = dynamic_cast<platform::HeadlessAdPresenter&>(local->presenter());
    EXPECT_TRUE(headless.IsShowingFullScreen());
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    // Checked right after the close, so the reward must not arrive later than the close notice.
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(headless.IsShowingFullScreen());
}

TEST_P(LocalAdNetworkTest, APresenterOutlivingItsNetworkPressesIntoNothing) {
    Use(QuickConfig());
    auto ad = LoadInterstitial();
    ASSERT_NE(ad, nullptr);
    int notices = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++notices; };
    ad->OnAdClicked += [&] { ++notices; };
    ad->Show();
    // The copied callbacks are all that is left of the old network after the swap. They must
    // notice that it is gone and do nothing.
    platform::AdPresentation shown = presenter->showing.at(ad->id());
    Use(QuickConfig());  // the old network is gone
    shown.countdownEnded();
    shown.closePressed();
    shown.clicked();
    Frames(2);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(presenter->showing.count(ad->id()), 1u) << "a dead network dismisses nothing";
}

TEST_P(LocalAdNetworkTest, OutcomesReachGameCodeOnTheMainThreadNoSoonerThanTheLatency) {
    LocalAdNetworkConfig config = QuickConfig();
    config.loadLatencySeconds = 0.05;
    Use(config);
    // The clock starts before either request, so the measured wait can only be longer than the
    // network's own and never falls below 0.05 s by accident.
    const auto asked = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration waited{};
    std::thread::id answeredOn;
    auto load = LoadRewarded();
    AdsSdk::Current().LoadInterstitial("unit", {}, [&](auto, auto) {
        waited = std::chrono::steady_clock::now() - asked;
        answeredOn = std::this_thread::get_id();
    });
    // A default thread id belongs to no thread, so it stands for "not answered yet".
    ASSERT_TRUE(PumpUntil([&] { return load->done && answeredOn != std::thread::id{}; }));
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

// What the network itself does with its notices, before the main queue takes them over.
TEST_P(LocalAdNetworkTest, NoticesLeaveFromTheWorkerOrFromTheFrame) {
    // Used directly, without an SDK, so the callback runs on the very thread that reports.
    LocalAdNetwork network(QuickConfig(), 7, GetParam());
#ifdef DORVELA_NO_THREADS
    EXPECT_EQ(network.scheduling(), LocalAdNetwork::Scheduling::MainThread) << "no threads here";
#else
    EXPECT_EQ(network.scheduling(), GetParam());
#endif
    const bool worker = network.scheduling() == LocalAdNetwork::Scheduling::WorkerThread;
    // Guards the list, since the callback may run on the worker while this thread reads the size.
    std::mutex mutex;
    std::vector<std::thread::id> reportedOn;
    network.Attach([&](const platform::AdNotice&) {
        std::lock_guard lock(mutex);
        reportedOn.push_back(std::this_thread::get_id());
    });
    network.Initialize(1);
    auto reports = [&] {
        std::lock_guard lock(mutex);
        return reportedOn.size();
    };
    // With a worker the report comes by itself, so waiting is enough and OnFrame is never called.
    // In the other mode this loop ends at once.
    for (int i = 0; i < 5000 && worker && reports() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!worker) {
        // Gives a stray report time to appear. On the main thread's schedule nothing may be sent
        // until OnFrame runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(reports(), 0u) << "nothing runs between frames";
        network.OnFrame(1.0f / 60.0f);
    }
    ASSERT_EQ(reports(), 1u);
    // The report comes from this thread exactly when there is no worker, so one comparison covers
    // both modes.
    EXPECT_EQ(reportedOn[0] == std::this_thread::get_id(), !worker);
}

// Runs the whole suite once for each scheduling in the list, with the scheduling in the test's
// name, so a failure shows which mode broke.
INSTANTIATE_TEST_SUITE_P(BothSchedulings, LocalAdNetworkTest, AdSchedulings(), AdSchedulingName);
