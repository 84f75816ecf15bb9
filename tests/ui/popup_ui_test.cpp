/*
 * Queues popups, steps the engine frame by frame, taps the buttons on screen and checks the
 * window, the queue, the coin balance and the recorded events. The fixture builds the real popup
 * window over a scripted ad network, so a test decides when an ad loads, pays and closes. Showing
 * a popup only queues it, and a later frame puts it on display, which is why the tests run a frame
 * before they look. They also wait for the fade-in before pressing, since the window takes no
 * presses until then. One test swaps in a local network with a viewing cap.
 */
#include "ui/popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_fixture.h"
#include "ads/reklam_script.h"
#include "economy/coin_manager.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/kit/popup_window.h"
#include "screens/kit/ui_builder.h"
#include "ui/ready_popups.h"
#include "ui/ui_controller.h"

using platform::AdFormat;
using platform::GameObject;
using Tavrino::ButtonType;
using Tavrino::PopupUI;

namespace {

/// The scripted network, remembering whether a popup was still up when an ad was shown.
class OrderCheckingNetwork : public ScriptedAdNetwork {
  public:
    // The popup's state is noted before the call is passed on, so the entry describes the moment
    // the ad was asked for. No popup instance counts as no popup up.
    void Show(platform::AdId id) override {
        popupUpAtShow.push_back(PopupUI::instance && PopupUI::instance->IsShowed());
        ScriptedAdNetwork::Show(id);
    }
    std::vector<bool> popupUpAtShow;
};

class PopupTest : public AdsTest {
  protected:
    PopupTest() : events(engine().Module<platform::AnalyticsService>().UseRecordingSink()) {
        auto network = std::make_unique<OrderCheckingNetwork>();
        // The raw pointer has to be taken before the move, which leaves the local pointer null.
        // The SDK owns the network from then on, so a test that installs another one must not go
        // on using this pointer.
        ads = network.get();
        platform::AdsSdk::Current().SetNetwork(std::move(network));

        Make("UIController").AddComponent<UIController>().alphaSpeed = 4.0f;
        GameObject& canvas = Make("Canvas");
        canvas.AddComponent<platform::Canvas>();
        UiBuilder ui(engine().scene());
        popups = &PopupWindow::Build(ui, canvas);

        auto& facade = Make("Reklam").AddComponent<ReklamScript>();
        facade.banner = std::make_shared<Quillon::AdMobIntegration::BannerData>();
        facade.interstitial = std::make_shared<Quillon::AdMobIntegration::InterstitialData>();
        facade.rewarded = std::make_shared<Quillon::AdMobIntegration::RewardedData>();
        facade.rewarded->testMode = true;
        facade.rewarded->preloading = true;
    }

    /// Loads the rewarded ad so that the facade offers it.
    platform::AdId ReadyRewardedAd() {
        // The order matters: the facade is started first so that there is a rewarded load to
        // complete, and a frame runs before the facade is asked whether the ad is ready.
        ReklamScript::Init();
        ads->CompleteLoad(ads->LastLoad(AdFormat::Rewarded));
        Frames(1);
        EXPECT_TRUE(ReklamScript::RewardedReklamHazirMi());
        return ads->LastLoad(AdFormat::Rewarded);
    }

    GameObject& Window() { return *popups->popup; }
    platform::CanvasGroup& WindowGroup() { return *Window().GetComponent<platform::CanvasGroup>(); }
    /// Runs frames until the window has faded in and takes presses.
    void WaitForWindow() {
        // The limit of 300 frames turns a fade that never ends into a failed assertion instead of
        // a hang. Full opacity is not enough by itself, because presses count only once the group
        // accepts input.
        for (int i = 0; i < 300 && !(WindowGroup().acceptsInput && WindowGroup().alpha == 1.0f);
             ++i)
            Frames(1);
        ASSERT_TRUE(WindowGroup().acceptsInput);
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        // Empty slots and inactive copies are skipped. The check looks at the copy's own active
        // flag and not at its parents, so the labels are still listed after the window itself has
        // been hidden.
        for (auto& copy : popups->buttons)
            if (copy && copy->activeSelf())
                out.push_back(copy->GetComponentInChildren<platform::Text>(true)->text);
        return out;
    }
    /// Taps the button copy with this label where it lies on screen, as a player would.
    void Press(const std::string& label) {
        for (auto& copy : popups->buttons) {
            if (copy && copy->GetComponentInChildren<platform::Text>(true)->text == label) {
                ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(*copy)) << label;
                // The frame after the tap lets the next queued popup come up, and that can replace
                // the button list. The loop must therefore return here and not step on to another
                // element.
                Frames(1);
                return;
            }
        }
        FAIL() << "no button " << label;
    }
    int Count(const std::string& name) const {
        // Each comparison adds 0 or 1, so the result is the number of events with this name since
        // the sink was last cleared.
        int n = 0;
        for (const auto& e : events.events()) n += e.name == name;
        return n;
    }

    platform::RecordingSink& events;
    OrderCheckingNetwork* ads = nullptr;
    PopupUI* popups = nullptr;
};

}  // namespace

TEST_F(PopupTest, TwoPopupsQueuedInOneFrameShowInTurnWithTheWindowKeptUp) {
    ReadyPopups::NotEnoughMoney("Bu arabayı satın almak için yeterli altın yok.");
    ReadyPopups::NotEnoughMoney("");
    EXPECT_FALSE(Window().activeSelf()) << "nothing comes up before the next per-frame step";
    Frames(1);
    ASSERT_TRUE(popups->IsShowed());
    EXPECT_EQ(popups->title->text, "YETERLİ ALTIN YOK");
    EXPECT_EQ(popups->content->text, "Bu arabayı satın almak için yeterli altın yok.");
    // Two popups were queued and the frame took one, so one is left waiting.
    EXPECT_EQ(popups->queueList.size(), 1u) << "one popup per frame";
    WaitForWindow();

    Press("KAPAT");
    EXPECT_TRUE(popups->IsShowed()) << "the second came up in the step after the press";
    EXPECT_EQ(popups->content->text, "Bu öğeyi satın almak için yeterli altın yok!")
        << "the default body";
    EXPECT_EQ(Labels(), std::vector<std::string>{"KAPAT"}) << "the first popup's copies are gone";
    EXPECT_LT(WindowGroup().alpha, 0.1f) << "the window fades in again from transparent";
    // A fade-out requested by the press would have added a second entry ahead of the fade-in, and
    // the window would have gone dark between the popups.
    EXPECT_EQ(UIController::instance->queue.size(), 1u)
        << "the fade-in alone: no fade-out was asked for";
    bool stayedUp = true;
    for (int i = 0; i < 300 && !WindowGroup().acceptsInput; ++i) {
        // The flag is sticky: a single frame with the window inactive leaves it false to the end,
        // even if the window comes back.
        stayedUp = stayedUp && Window().activeSelf();
        Frames(1);
    }
    EXPECT_TRUE(stayedUp) << "the window was never hidden between the two";

    Press("KAPAT");
    EXPECT_FALSE(popups->IsShowed()) << "closed at once, before the fade ends";
    EXPECT_TRUE(Window().activeSelf());
    Frames(120);
    EXPECT_FALSE(Window().activeSelf()) << "with nothing queued the window fades out";
    EXPECT_EQ(Labels(), std::vector<std::string>{"KAPAT"}) << "copies stay in the hidden window";
}

TEST_F(PopupTest, FreeCoinsAreOfferedOnlyWithARewardedAdReadyAndPayOnceTheAdIsWatched) {
    struct Case {
        const char* name;
        bool adReady;
        std::vector<std::string> labels;
        std::vector<const GameObject*> templates;
    };
    // The case with an ad comes last on purpose. Its popup stays open when the loop ends, and the
    // steps after the loop press its free coins button.
    const Case cases[] = {
        {"no ad ready", false, {"KAPAT"}, {popups->defaultButton.get()}},
        {"ad ready",
         true,
         {"ÜCRETSİZ ALTIN", "KAPAT"},
         {popups->infoButton.get(), popups->defaultButton.get()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing here makes the offer count belong to one case. The sink is not cleared after
        // the loop, so the later counts cover the second case and all that follows it.
        events.Clear();
        if (c.adReady) ReadyRewardedAd();
        ReadyPopups::NotEnoughMoney("");
        Frames(1);
        WaitForWindow();
        EXPECT_EQ(Labels(), c.labels);
        ASSERT_EQ(popups->buttons.size(), c.templates.size());
        // A copy shares its recipe with the template it was made from, so comparing recipes shows
        // which template was picked for each button, in order.
        for (size_t i = 0; i < c.templates.size(); ++i)
            EXPECT_EQ(popups->buttons[i]->recipe(), c.templates[i]->recipe())
                << "copied from the type's template";
        EXPECT_EQ(Count("ad_offer"), c.adReady ? 1 : 0);
        if (!c.adReady) Press("KAPAT");
    }

    const int coins = CoinManager::AMOUNT();
    Press("ÜCRETSİZ ALTIN");
    // Comparing the whole list checks two things at once: exactly one ad was shown, and the popup
    // was already down at that moment.
    ASSERT_EQ(ads->popupUpAtShow, std::vector<bool>{false})
        << "the popup closes first, then the ad shows";
    EXPECT_EQ(Count("ad_start"), 1);
    const platform::AdId ad = ads->LastLoad(AdFormat::Rewarded);
    // The network reports an amount of 1, yet the balance must rise by 1000. The payout is set by
    // the game and does not follow the number the network sends.
    ads->Reward(ad, "coins", 1);
    ads->Close(ad);
    Frames(1);
    EXPECT_EQ(CoinManager::AMOUNT(), coins + 1000);
    EXPECT_TRUE(m_log.Contains("Reklam kodu eklenecek"));
    ASSERT_EQ(Count("item_acquired"), 1);
    for (const auto& e : events.events()) {
        if (e.name != "item_acquired") continue;
        EXPECT_EQ(std::get<std::string>(e.Find("transaction_context")->value), "free_coin");
        EXPECT_EQ(std::get<double>(e.Find("amount")->value), 1000.0);
    }
    EXPECT_EQ(Count("ad_complete"), 1);
}

// The close count follows the presses: 1 after the first display, then two more displays of the
// same popup object bring it to 3. A popup can thus be shown again after it was closed, with its
// button still answering.
TEST_F(PopupTest, ShowTwiceShowsTwiceAndRemoveTouchesOnlyTheQueue) {
    int closes = 0;
    auto twice = popups->NewPopup("İKİ KEZ", "Bir");
    twice->NewButton(
        "TAMAM", [&] { ++closes; }, ButtonType::Success);
    twice->Show();
    twice->Show();
    auto dropped = popups->NewPopup("SİLİNEN", "Hiç görünmez");
    dropped->NewButton("KAPAT", [] {}).Show();
    // Three entries are waiting here: the first popup twice, then the dropped one. This frame
    // takes the first entry, so each of the two removals below still finds one to take out.
    Frames(1);
    ASSERT_EQ(popups->title->text, "İKİ KEZ");
    twice->Remove();  // takes its second place in the queue, leaves the one on display
    dropped->Remove();
    EXPECT_TRUE(popups->queueList.empty());
    EXPECT_TRUE(popups->IsShowed());
    EXPECT_EQ(popups->title->text, "İKİ KEZ");
    WaitForWindow();
    Press("TAMAM");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(popups->IsShowed());

    twice->Show();
    twice->Show();
    // Each pass runs a frame of its own before waiting, so that the queued popup is on display by
    // the time its title is read.
    for (int shown = 0; shown < 2; ++shown) {
        Frames(1);
        WaitForWindow();
        EXPECT_EQ(popups->title->text, "İKİ KEZ");
        Press("TAMAM");
    }
    EXPECT_EQ(closes, 3);
    Frames(120);
    EXPECT_FALSE(Window().activeSelf());
}

TEST_F(PopupTest, AButtonCopyAnswersOncePerPressWithoutItsTemplatesListeners) {
    // A template whose recipe wires a listener of its own: the copy must not carry it over.
    int templateClicks = 0;
    auto recipe = platform::Template::Make("Counting", [&templateClicks](GameObject& root) {
        root.AddComponent<platform::RectTransform>().sizeDelta = {300, 120};
        UiBuilder(root.scene())
            .ButtonFace(root, "", "ui/button_red.png", 40)
            .onClick.AddListener([&templateClicks] { ++templateClicks; });
    });
    // The new template is placed beside the one it replaces and switched off, so that it serves
    // only as a source for copies and is not seen in the window itself.
    GameObject& counting = engine().scene().Instantiate(recipe, popups->dangerButton->parent());
    counting.SetActive(false);
    popups->dangerButton = &counting;

    int answers = 0;
    popups->NewPopup("SİL", "Emin misin?")
        ->NewButton(
            "SİL", [&] { ++answers; }, ButtonType::Danger)
        .Show();
    Frames(1);
    WaitForWindow();
    GameObject& copy = *popups->buttons.at(0);
    // Exactly one listener means the popup's own answer is wired and the one from the recipe is
    // not.
    EXPECT_EQ(copy.GetComponent<platform::Button>()->onClick.listenerCount(), 1u);
    auto& ui = engine().Module<platform::UISystem>();
    // No frame runs between the taps, so the second reaches a popup that the first has already
    // closed. Both taps must report success, or a single answer would only show that the second
    // one missed.
    ASSERT_TRUE(ui.TapControl(copy));
    ASSERT_TRUE(ui.TapControl(copy));  // a second press lands in the same frame
    Frames(1);
    EXPECT_EQ(answers, 1) << "a closed popup answers no second press";
    EXPECT_EQ(templateClicks, 0);
}

// A network that lets one rewarded ad be seen in half an hour: once it has been watched, the
// popup built afterwards offers no free coins, as with no ad loaded, until the half hour is out.
TEST_F(PopupTest, PastTheAdNetworksCapThePopupOffersNoFreeCoins) {
    // The frame counts below depend on these times: 60 frames must outlast the load latency, and
    // 200 frames must outlast the rewarded countdown. Raise the counts if the times grow.
    platform::LocalAdNetworkConfig config;
    config.loadLatencySeconds = 0.5;
    config.rewardedCountdownSeconds = 2.0;
    config.houseAds = {{"a", "ads/a.png", "Başlık", "Git"}};
    config.rewardedCap = {1, 1800.0};
    auto network = std::make_unique<platform::LocalAdNetwork>(
        config, 1, platform::LocalAdNetwork::Scheduling::FrameClock);
    // The reference is taken before ownership moves to the SDK, because the test still has to
    // drive this network's clock by hand.
    platform::LocalAdNetwork& local = *network;
    platform::AdsSdk::Current().SetNetwork(std::move(network));
    ReklamScript::Init();
    Frames(60);
    const int coins = CoinManager::AMOUNT();

    const struct {
        const char* name;
        double waitSeconds;  // before the popup is built
        std::vector<std::string> labels;
    } cases[] = {
        {"an ad ready", 0.0, {"ÜCRETSİZ ALTIN", "KAPAT"}},
        {"the one allowed has been watched", 0.0, {"KAPAT"}},
        {"half an hour later", 1800.0, {"ÜCRETSİZ ALTIN", "KAPAT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole wait is handed to the network as one long frame, so half an hour passes for
        // the cap without running the engine for that long. A wait of 0 moves nothing.
        local.OnFrame(static_cast<float>(c.waitSeconds));
        Frames(60);  // the next ad loads
        ReadyPopups::NotEnoughMoney("");
        Frames(1);
        WaitForWindow();
        EXPECT_EQ(Labels(), c.labels);
        // The popup has a second button only when free coins are offered, so two labels mean an ad
        // can be watched.
        const bool offered = c.labels.size() == 2;
        Press(offered ? "ÜCRETSİZ ALTIN" : "KAPAT");
        if (offered) Frames(200);  // watched to the end by the headless viewer
    }
    // Two of the three cases watch an ad, and each pays 1000.
    EXPECT_EQ(CoinManager::AMOUNT(), coins + 2000);
}
