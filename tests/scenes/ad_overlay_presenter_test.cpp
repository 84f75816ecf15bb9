/*
 * Drives the ad overlay through real presses on its controls, with a local ad network behind the
 * ads SDK supplying rewarded, interstitial and banner ads. The fixture sets a network of its own
 * and then installs the presenter on it, in that order. The parameterized cases load an ad, show
 * it, press controls looked up by the ad's id, and pump frames until the ad's callbacks arrive.
 * The last test skips the network: it hands the presenter a hand-made presentation inside the
 * whole game and follows the ad's link to a screen.
 */
#include "scenes/ad_overlay_presenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ads/ads_sdk.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/headless_ad_presenter.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/ad_schedulings.h"
#include "support/engine_fixture.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"

using platform::AdsSdk;
using platform::GameObject;

namespace {

// Every case runs with the network's timers on its worker thread and on the main loop's frame.
class AdOverlayTest : public EngineTest,
                      public testing::WithParamInterface<platform::LocalAdNetwork::Scheduling> {
  protected:
    AdOverlayTest() {
        platform::LocalAdNetworkConfig config;
        config.loadLatencySeconds = 0.0;
        // The cases time themselves against these two countdowns. For the rewarded ad's 2.0 s, a
        // watch of 1.0 s falls short and one of 2.2 s runs past the end, so changing a value here
        // means changing the waits below.
        config.interstitialCountdownSeconds = 1.0;
        config.rewardedCountdownSeconds = 2.0;
        config.reward = {"coins", 1.0};
        config.houseAds = {
            {"garage_cars", "ads/garage_cars.png", "Garajda yeni arabalar!", "Garaja git"}};
        // This has to come before Install, which puts the presenter on the network that is current
        // at that moment. A network set later starts out with the headless presenter again.
        AdsSdk::Current().SetNetwork(
            std::make_unique<platform::LocalAdNetwork>(config, 3, GetParam()));
        presenter = AdOverlayPresenter::Install(engine());
    }

    /// Runs frames until `done` holds; the network answers after real time has passed.
    template <class Pred>
    bool PumpUntil(Pred done) {
        // Each round gives both schedulings a chance: the frame serves timers on the main loop,
        // the sleep lets real time pass for those on the worker thread. The 5000 rounds sleep for
        // at least 5 s in total before giving up. `done` is asked again for the result, so it must
        // be free of side effects.
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Turns a callback load into a plain return value. The callback's second argument is left
    // generic so that one helper fits both the rewarded and the interstitial load. If no ad
    // arrives the expectation fails and null is returned, which is why callers assert on the
    // result.
    template <class Ad, class Load>
    std::shared_ptr<Ad> Loaded(Load load) {
        std::shared_ptr<Ad> ad;
        load([&ad](std::shared_ptr<Ad> loaded, auto) { ad = loaded; });
        EXPECT_TRUE(PumpUntil([&] { return ad != nullptr; }));
        return ad;
    }
    platform::UISystem& ui() { return engine().Module<platform::UISystem>(); }

    std::shared_ptr<AdOverlayPresenter> presenter;
};

}  // namespace

TEST_P(AdOverlayTest, ARewardedAdPaysOnlyWhenItsCountdownRanOutAndClosePressed) {
    ASSERT_NE(presenter, nullptr);
    struct Case {
        const char* name;
        double watchSeconds;
        int rewards;
    };
    for (const Case& c : {Case{"closed early", 1.0, 0}, Case{"watched to the end", 2.2, 1}}) {
        SCOPED_TRACE(c.name);
        auto ad = Loaded<platform::RewardedAd>(
            [](auto done) { AdsSdk::Current().LoadRewarded("unit", {}, done); });
        ASSERT_NE(ad, nullptr);
        int rewards = 0, closes = 0;
        ad->OnAdFullScreenContentClosed += [&] { ++closes; };
        ad->Show([&](const platform::Reward&) { ++rewards; });
        GameObject* overlay = presenter->Overlay(ad->id());
        ASSERT_NE(overlay, nullptr);
        EXPECT_GE(overlay->GetComponent<platform::Canvas>()->sortingOrder,
                  AdOverlayPresenter::kOverlaySortingOrder);
        Frames(1);
        GameObject* hit = ui().HitTest({960, 300});
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->transform().IsChildOf(overlay->transform()))
            << "the overlay takes every press";

        Seconds(c.watchSeconds);
        GameObject* close = presenter->CloseControl(ad->id());
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(ui().TapControl(*close)) << "a rewarded ad can be closed at any time";
        // The close notice may need further frames to arrive, so it is pumped for. The two frames
        // after it leave room for a late or doubled reward to be counted before the total is
        // compared.
        ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
        Frames(2);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(presenter->Overlay(ad->id()), nullptr);
        // Looked up by name in the scene as well as by id, since a presenter could forget an
        // overlay and still leave its object behind.
        EXPECT_EQ(engine().scene().Find("AdOverlay"), nullptr)
            << "the overlay is gone from the scene";
    }
}

TEST_P(AdOverlayTest, AnInterstitialOffersItsCloseControlOnlyOnceItsCountdownRanOut) {
    ASSERT_NE(presenter, nullptr);
    auto ad = Loaded<platform::InterstitialAd>(
        [](auto done) { AdsSdk::Current().LoadInterstitial("unit", {}, done); });
    ASSERT_NE(ad, nullptr);
    int closes = 0;
    ad->OnAdFullScreenContentClosed += [&] { ++closes; };
    ad->Show();
    // The close control exists from the start of the ad but refuses taps during the countdown, so
    // the same pointer serves for the refused tap and the accepted one.
    GameObject* close = presenter->CloseControl(ad->id());
    ASSERT_NE(close, nullptr);
    // These frames must end inside the 1.0 s countdown, yet pass it together with the 0.6 s below.
    // At 60 frames a second they last 0.5 s, which makes 1.1 s in all; with half a second left the
    // text still reads "1".
    Frames(30);
    EXPECT_FALSE(ui().TapControl(*close)) << "no close control during the countdown";
    auto* countdown = presenter->Overlay(ad->id())->transform().Find("Countdown/Text");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->gameObject().GetComponent<platform::Text>()->text, "1");
    Seconds(0.6);
    ASSERT_TRUE(ui().TapControl(*close));
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_EQ(presenter->Overlay(ad->id()), nullptr);
}

TEST_P(AdOverlayTest, ABannerIsAStripAtItsPositionUntilDestroyed) {
    ASSERT_NE(presenter, nullptr);
    struct Case {
        platform::AdPosition position;
        bool top;
    };
    for (const Case& c :
         {Case{platform::AdPosition::Top, true}, Case{platform::AdPosition::BottomLeft, false}}) {
        auto view =
            AdsSdk::Current().CreateBannerView("unit", platform::AdSize::Banner(), c.position);
        int clicks = 0;
        view->OnAdClicked += [&] { ++clicks; };
        view->LoadAd({});
        ASSERT_TRUE(PumpUntil([&] { return presenter->Banner(view->id()) != nullptr; }));
        Frames(1);
        GameObject& strip = presenter->Banner(view->id())->transform().Find("Strip")->gameObject();
        auto centre = ui().ControlCenter(strip);
        ASSERT_TRUE(centre.has_value());
        // Screen y grows upwards here, so a strip at the top has its centre above 540 and one at
        // the bottom does not. Comparing with `c.top` checks both positions in one line.
        EXPECT_EQ(centre->y > 540.0f, c.top);
        ASSERT_TRUE(ui().TapControl(strip));
        EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
        view->Destroy();
        // Checked without running a frame: Destroy takes the banner down at once.
        EXPECT_EQ(presenter->Banner(view->id()), nullptr);
    }
}

TEST_P(AdOverlayTest, OnlyTheLocalNetworkTakesThePresenterAndTheHeadlessOneServesOtherwise) {
    // The inner cast is to a reference and throws if the network is of another type; the outer one
    // is to a pointer and gives null for another presenter, which the expectation reports.
    EXPECT_NE(
        dynamic_cast<AdOverlayPresenter*>(
            &dynamic_cast<platform::LocalAdNetwork&>(AdsSdk::Current().network()).presenter()),
        nullptr);
    AdsSdk::Current().SetNetwork(std::make_unique<platform::LocalAdNetwork>(
        platform::LocalAdNetworkConfig{}, 1, GetParam()));
    auto& fresh = dynamic_cast<platform::LocalAdNetwork&>(AdsSdk::Current().network());
    EXPECT_NE(dynamic_cast<platform::HeadlessAdPresenter*>(&fresh.presenter()), nullptr)
        << "a network nobody installed the overlay on keeps the headless viewer";
}

INSTANTIATE_TEST_SUITE_P(BothSchedulings, AdOverlayTest, AdSchedulings(), AdSchedulingName);

namespace {
class HouseAdLinkTest : public GameTest {};
}  // namespace

// A house ad's call to action leads where it says: it cannot cut the ad short, so the button
// says the place opens afterwards, and once the ad is gone the garage opens it.
TEST_F(HouseAdLinkTest, TheCallToActionOpensItsPlaceOnceTheAdHasClosed) {
    auto presenter = AdOverlayPresenter::Install(engine());
    ASSERT_NE(presenter, nullptr);
    UIController& ui = *UIController::instance;
    // The menu has to be up with no screen change pending, so that the change seen at the end can
    // only come from the ad.
    ASSERT_TRUE(RunUntil([&] { return ui.menu->activeSelf() && ui.queue.empty(); }));
    platform::AdPresentation shown;
    shown.id = 4242;
    shown.format = platform::AdFormat::Rewarded;
    // The last field names the place the ad leads to; the fixture's house ad above leaves it out.
    shown.ad = {"missions", "ads/missions.png", "Görevleri tamamla!", "Görevlere bak", "mission"};
    // Far longer than the 33 frames run before Dismiss, so the press and the wait after it both
    // fall within the countdown.
    shown.countdownSeconds = 15.0;
    shown.closableDuringCountdown = true;
    int clicks = 0;
    shown.clicked = [&] { ++clicks; };
    presenter->Present(shown);
    Frames(2);
    GameObject* overlay = presenter->Overlay(shown.id);
    ASSERT_NE(overlay, nullptr);
    auto* action = overlay->transform().Find("Card/CallToAction");
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(action->gameObject()));
    Frames(1);
    EXPECT_EQ(clicks, 1) << "the network hears of the click";
    EXPECT_EQ(action->gameObject().GetComponentInChildren<platform::Text>(true)->text,
              "Reklamdan sonra açılacak");
    Frames(30);
    EXPECT_FALSE(ui.mission->activeSelf()) << "nothing opens while the ad is up";
    // Stands in for the network ending the ad. The mission screen is then waited for, because it
    // opens through the UI's queue and not within this call.
    presenter->Dismiss(shown.id);
    EXPECT_TRUE(RunUntil([&] { return ui.mission->activeSelf() && ui.queue.empty(); }));
    EXPECT_FALSE(ui.menu->activeSelf());
}
