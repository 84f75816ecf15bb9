/*
 * Runs the consent gate through whole launches and checks what stays off before consent and what
 * starts after it. Launch builds the scene by hand, from the stored value to the screens, and lets
 * frames run until the UI queue is empty. The tests then press controls by name and read the
 * outcome from the settings store, the recording sink and device, the ad units and a local HTTP
 * server. Launch has to come before Settle, Press or the other helpers that go through the static
 * instances, because it creates the objects behind them.
 */
#include "screens/side/gpdr_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "ads/ads_fixture.h"
#include "ads/banner_manager.h"
#include "ads/interstitial_manager.h"
#include "ads/reklam_script.h"
#include "ads/rewaded_manager.h"
#include "platform/analytics/analytics_service.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/consent_screen.h"
#include "services/our_other_games.h"
#include "support/recording_device.h"
#include "support/test_http_server.h"
#include "ui/ui_controller.h"

using platform::GameObject;
using Quillon::AdMobIntegration::BannerData;
using Quillon::AdMobIntegration::BannerManager;
using Quillon::AdMobIntegration::InterstitialData;
using Quillon::AdMobIntegration::InterstitialManager;
using Quillon::AdMobIntegration::RewadedManager;
using Quillon::AdMobIntegration::RewardedData;

namespace {

/// The gate with its consent screen, a menu screen, the ad facade and the catalogue, as scene 1
/// has them. `stored` is the "gpdr_accepted" value of the launch (none: a fresh install).
class ConsentTest : public AdsTest {
  protected:
    void Launch(std::optional<int> stored) {
        // Written before any object is made, so the gate's first run already sees it. With nullopt
        // the key stays absent, which is not the same as a stored 0.
        if (stored) platform::Settings::SetInt("gpdr_accepted", *stored);
        auto recording = std::make_unique<RecordingDevice>();
        // The engine takes ownership on the next line, so a raw pointer is kept for reading what
        // the device recorded.
        device = recording.get();
        engine().SetDevice(std::move(recording));
        server.Serve("/games.json", {200, R"({"games":[{"name":"Kule","image":"x"}]})"});

        auto& facade = Make("Reklam").AddComponent<ReklamScript>();
        facade.banner = std::make_shared<BannerData>();
        facade.interstitial = std::make_shared<InterstitialData>();
        facade.rewarded = std::make_shared<RewardedData>();
        // With preloading set, the rewarded unit begins to load once it is initialised, so its
        // start also shows up as a load count of 1.
        facade.rewarded->preloading = true;
        Make("OurOtherGames").AddComponent<Tavrino::OurOtherGames>().json =
            server.Url("/games.json");

        auto& ui = Make("UIController").AddComponent<UIController>();
        ui.alphaSpeed = 10.0f;
        GameObject& canvas = Make("Canvas");
        canvas.AddComponent<platform::Canvas>();
        UiBuilder builder(engine().scene());
        ui.menu = &builder.Screen("Menu", canvas);
        // The menu is put on view by hand, active and fully opaque. A launch without consent then
        // has a screen to take away, and an accepted launch has one to leave alone.
        ui.menu->SetActive(true);
        ui.menu->GetComponent<platform::CanvasGroup>()->alpha = 1.0f;
        ui.gpdr = &ConsentScreen::Build(builder, canvas);
        gate = canvas.GetComponentInChildren<GPDRManager>(true);
        Settle();
    }

    // The loop runs up to 600 frames while the queue still holds work. Reaching that cap raises no
    // failure here, so a stuck screen change shows up in the expectations that follow.
    void Settle() {
        Frames(1);  // the gate's first run
        for (int i = 0; i < 600 && !UIController::instance->queue.empty(); ++i) Frames(1);
        Frames(2);
    }
    // Finds the button by the name of its object below the consent screen; if two share a name,
    // the last one wins. A failed ASSERT leaves only this helper, and the calling test goes on.
    void Press(const char* control) {
        GameObject* target = nullptr;
        for (auto* button :
             UIController::instance->gpdr->GetComponentsInChildren<platform::Button>())
            if (button->gameObject().name() == control) target = &button->gameObject();
        ASSERT_NE(target, nullptr) << control;
        ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(*target)) << control;
        Frames(1);
    }
    // True only when all three switches are on, so a false result still allows one or two of them
    // to be on.
    bool ServicesStarted() {
        auto& analytics = engine().Module<platform::AnalyticsService>();
        return analytics.analyticsCollectionEnabled() && analytics.performanceReportingEnabled() &&
               analytics.deviceStatsEnabled();
    }
    // One initialised unit or one rewarded load is enough for true, so a false result means that
    // none of the three units has started.
    bool AnyAdUnit() {
        auto* facade = ReklamScript::instance.get();
        return BannerManager::IsInitialized(facade->banner) ||
               InterstitialManager::IsInitialized(facade->interstitial) ||
               RewadedManager::IsInitialized(facade->rewarded) ||
               fake.LoadCount(platform::AdFormat::Rewarded) > 0;
    }
    // The answer comes over a real connection, which needs real time as well as frames. Each round
    // runs a frame and sleeps at least 1 ms, so the wait lasts 3 seconds or more before it gives
    // up, and the last line tells arrival from timeout.
    bool CatalogueArrived() {
        for (int i = 0; i < 3000 && Tavrino::OurOtherGames::instance->lastResponse.games.empty();
             ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !Tavrino::OurOtherGames::instance->lastResponse.games.empty();
    }

    /// How often the menu was reported as on view.
    int MenuVisits() const {
        int n = 0;
        // The name is compared first, so the parameter is looked up only on screen_visit events.
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : sink.events())
            n += e.name == "screen_visit" &&
                 std::get<std::string>(e.Find("screen_name")->value) == "Menu";
        return n;
    }

    // Installed while the fixture is constructed, before Launch runs, so reports from the launch
    // itself are recorded too.
    platform::RecordingSink& sink =
        engine().Module<platform::AnalyticsService>().UseRecordingSink();
    TestHttpServer server;
    RecordingDevice* device = nullptr;
    GPDRManager* gate = nullptr;
};

TEST_F(ConsentTest, AFreshInstallWaitsBehindTheConsentScreenUntilAccept) {
    Launch(std::nullopt);
    UIController& ui = *UIController::instance;
    EXPECT_TRUE(ui.gpdr->activeSelf());
    EXPECT_FALSE(ui.menu->activeSelf());
    // The switches are checked one by one, because ServicesStarted would already be false with
    // just one of them off.
    EXPECT_FALSE(engine().Module<platform::AnalyticsService>().analyticsCollectionEnabled());
    EXPECT_FALSE(engine().Module<platform::AnalyticsService>().deviceStatsEnabled());
    EXPECT_FALSE(engine().Module<platform::AnalyticsService>().performanceReportingEnabled());
    EXPECT_FALSE(AnyAdUnit());
    EXPECT_FALSE(m_log.Contains("Continue"));
    EXPECT_TRUE(sink.events().empty()) << "nothing is reported before consent";

    // Reading the policy opens it and changes nothing else.
    Press("Policy");
    ASSERT_EQ(device->openedUrls.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with this prefix.
    EXPECT_EQ(device->openedUrls[0].rfind("https://", 0), 0u);
    Settle();
    EXPECT_TRUE(ui.gpdr->activeSelf());
    EXPECT_FALSE(platform::Settings::HasKey("gpdr_accepted"));
    EXPECT_FALSE(AnyAdUnit());
    // The catalogue has had its address since Launch, so a count of 0 shows that its request waits
    // for consent.
    EXPECT_EQ(server.requestCount("/games.json"), 0);

    Press("Accept");
    EXPECT_EQ(platform::Settings::GetInt("gpdr_accepted", 0), 1);
    EXPECT_TRUE(m_log.Contains("Continue"));
    EXPECT_TRUE(ServicesStarted());
    EXPECT_TRUE(RewadedManager::IsInitialized(ReklamScript::instance->rewarded));
    EXPECT_EQ(fake.LoadCount(platform::AdFormat::Rewarded),
              1);  // the preloading unit began loading
    // The download and the screen change may need more than the single frame Press runs, so both
    // get a wait of their own.
    EXPECT_TRUE(CatalogueArrived());
    Settle();
    EXPECT_FALSE(ui.gpdr->activeSelf());
    EXPECT_TRUE(ui.menu->activeSelf());
    EXPECT_EQ(MenuVisits(), 1);
}

TEST_F(ConsentTest, OnlyAStoredOneCountsAsConsent) {
    const struct {
        int stored;
        // The values 2 and -1 rule out a looser test: both are non-zero, and 2 is also greater
        // than zero, yet neither counts as consent.
        bool accepted;
    } cases[] = {{0, false}, {2, false}, {-1, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::Settings::SetInt("gpdr_accepted", c.stored);
        EXPECT_EQ(GPDRManager::IsAccepted(), c.accepted);
    }
}

TEST_F(ConsentTest, AStoredTwoShowsTheConsentScreenAgain) {
    Launch(2);
    EXPECT_TRUE(UIController::instance->gpdr->activeSelf());
    EXPECT_FALSE(AnyAdUnit());
    EXPECT_FALSE(ServicesStarted());
    // Quitting leaves the value alone, so the gate is back at the next launch.
    Press("Quit");
    EXPECT_EQ(device->quits, 1);
    // The fallback is 0, so reading 2 proves that the key is still there with its old value.
    EXPECT_EQ(platform::Settings::GetInt("gpdr_accepted", 0), 2);
}

TEST_F(ConsentTest, AnAcceptedLaunchStartsEverythingAndLeavesTheScreensAlone) {
    Launch(1);
    EXPECT_TRUE(m_log.Contains("Continue"));
    EXPECT_TRUE(ServicesStarted());
    EXPECT_TRUE(RewadedManager::IsInitialized(ReklamScript::instance->rewarded));
    EXPECT_TRUE(CatalogueArrived());
    EXPECT_FALSE(UIController::instance->gpdr->activeSelf());
    EXPECT_TRUE(UIController::instance->menu->activeSelf());
    EXPECT_EQ(MenuVisits(), 1) << "the menu on view from the start is reported once";
}

}  // namespace
