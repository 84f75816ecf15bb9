// The game flow of scene 1 on ad networks that fail, fall silent or answer twice: the game
// stays playable, reward buttons only show for a loaded ad, and no coins are paid without a
// reward (nor twice for one).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/interstitial_manager.h"
#include "ads/rewaded_manager.h"
#include "gameplay/scene_one_fixture.h"
#include "platform/ads/ads_config.h"
#include "platform/ads/ads_sdk.h"
#include "platform/ads/local_ad_network.h"
#include "platform/content/content_node.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/menu/menu_ui.h"
#include "screens/run/game_over_ui.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

using platform::AdFormat;
using platform::AdId;
using Quillon::AdMobIntegration::InterstitialManager;
using Quillon::AdMobIntegration::InterstitialStatus;
using Quillon::AdMobIntegration::RewadedManager;
using Quillon::AdMobIntegration::RewardedStatus;

namespace {

/// Every load fails at once with no fill.
class FailingAdNetwork : public ScriptedAdNetwork {
  public:
    void Load(const platform::AdLoadOrder& order) override {
        ScriptedAdNetwork::Load(order);
        FailLoad(order.id);
    }
};

/// Every load completes, and is reported complete twice.
class TwiceLoadingAdNetwork : public ScriptedAdNetwork {
  public:
    void Load(const platform::AdLoadOrder& order) override {
        ScriptedAdNetwork::Load(order);
        CompleteLoad(order.id);
        CompleteLoad(order.id);
    }
};

class MisbehavingAdsTest : public SceneOneTest {
  protected:
    /// Puts `network` under the SDK and starts the ads again on it, as consent does.
    template <class Network>
    Network& Use(std::unique_ptr<Network> network) {
        Network& used = *network;
        platform::AdsSdk::Current().SetNetwork(std::move(network));
        Quillon::AdMobIntegration::InitializeAdManagers();
        ReklamScript::Init();
        Frames(2);
        return used;
    }

    Quillon::AdMobIntegration::AdmobRewarded& rewardedUnit() {
        return *RewadedManager::GetUnit(ReklamScript::instance->rewarded);
    }
    Quillon::AdMobIntegration::AdmobInterstitial& interstitialUnit() {
        return *InterstitialManager::GetUnit(ReklamScript::instance->interstitial);
    }
    GameOverUI& over() { return *ui().gameover->GetComponent<GameOverUI>(); }

    /// A full run ending at the game-over screen with `coins` picked up.
    void PlayToGameOver(int coins) {
        BeginRun();
        EndRun(coins, 75.0f);
    }
    void Retry() {
        ASSERT_TRUE(Tap(*ui().gameover, "Panel/Retry"));
        ASSERT_TRUE(RunUntil(
            [&] { return game().isPlaying() && TakesInput(*ui().gameplay) && Settled(); }));
    }
    void RetryToGameOver(int coins) {
        Retry();
        EndRun(coins, 60.0f);
    }
    /// Coins booked for a rewarded ad (the doubling, the free coins), as analytics saw them.
    int RewardBookings() const {
        int n = 0;
        for (const auto& e : events->events()) {
            if (e.name != "item_acquired") continue;
            const auto& context = std::get<std::string>(e.Find("transaction_context")->value);
            n += context == "extra_coin" || context == "free_coin";
        }
        return n;
    }
    /// Runs frames with a short real pause each, for a network that works in real time.
    bool PumpRealTime(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void BackToGarage() {
        ASSERT_TRUE(Tap(*ui().gameover, "Panel/Garage"));
        ASSERT_TRUE(RunUntil([&] { return InGarage(); }));
    }

    /// Pages to the next car (not bought) and taps buy with no coins: the not-enough-coins
    /// popup comes up. Returns the labels of its buttons.
    std::vector<std::string> OpenNotEnoughCoins() {
        CoinManager::SetAMOUNT(0);
        EXPECT_TRUE(
            engine().Module<platform::UISystem>().TapControl(*engine().scene().Find("Next")));
        Frames(2);
        EXPECT_TRUE(engine().Module<platform::UISystem>().TapControl(
            UIController::instance->menu->GetComponent<MenuUI>()->buy->gameObject()));
        EXPECT_TRUE(RunUntil([] {
            auto* group = Tavrino::PopupUI::instance->popup->GetComponent<platform::CanvasGroup>();
            return group->acceptsInput && group->alpha == 1.0f;
        }));
        std::vector<std::string> labels;
        for (auto& copy : Tavrino::PopupUI::instance->buttons)
            if (copy && copy->activeSelf())
                labels.push_back(copy->GetComponentInChildren<platform::Text>(true)->text);
        return labels;
    }
    void PressPopupButton(const std::string& label) {
        for (auto& copy : Tavrino::PopupUI::instance->buttons)
            if (copy && copy->GetComponentInChildren<platform::Text>(true)->text == label) {
                ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(*copy)) << label;
                Frames(2);
                return;
            }
        FAIL() << "no popup button " << label;
    }
};

TEST_F(MisbehavingAdsTest, ANetworkThatFailsOrNeverAnswersLeavesTheGamePlayableAndPaysNothing) {
    struct Case {
        const char* name;
        bool fails;  // else it never answers at all
        int interstitialLoads;
    };
    // Failing: the preload and a fresh load at each of the two game overs. Silent: the preload
    // is still under way, so each game over only waits for it.
    for (Case c : {Case{"fails every load", true, 3}, Case{"never answers", false, 1}}) {
        SCOPED_TRACE(c.name);
        ScriptedAdNetwork& network = c.fails ? Use(std::make_unique<FailingAdNetwork>())
                                             : Use(std::make_unique<ScriptedAdNetwork>());
        events->Clear();
        LogCapture log;
        CoinManager::SetAMOUNT(100);

        PlayToGameOver(40);
        EXPECT_TRUE(log.Contains("Rewarded ad ready: false"));
        EXPECT_FALSE(log.Contains("Rewarded ad ready: true"));
        EXPECT_FALSE(over().x2CoinBtn->activeSelf());
        EXPECT_FALSE(Tap(*ui().gameover, "DoubleCoins")) << "nothing there to press";
        EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the game-over screen is up, not held";
        RetryToGameOver(25);
        EXPECT_FALSE(over().x2CoinBtn->activeSelf());
        EXPECT_EQ(CoinManager::AMOUNT(), 100 + 40 + 25);
        BackToGarage();

        EXPECT_EQ(OpenNotEnoughCoins(), std::vector<std::string>{"KAPAT"});
        PressPopupButton("KAPAT");
        EXPECT_TRUE(RunUntil([&] { return TakesInput(*ui().menu) && Settled(); }));

        EXPECT_EQ(network.TotalShows(), 0);
        EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), c.interstitialLoads);
        EXPECT_EQ(network.LoadCount(AdFormat::Rewarded), 1) << "only the preload";
        EXPECT_EQ(CoinManager::AMOUNT(), 0);
        EXPECT_EQ(EventCount("ad_offer"), 0);
        EXPECT_EQ(EventCount("ad_start"), 0);
        EXPECT_EQ(RewardBookings(), 0);
        EXPECT_EQ(EventCount("game_over"), 2);
        EXPECT_FALSE(ReklamScript::RewardedReklamHazirMi());
    }
}

TEST_F(MisbehavingAdsTest, ALoadThatNeverAnswersTimesOutAndTheNextGameOverAsksAgain) {
    platform::AdsSdk::Current().SetLoadTimeout(5.0);
    ScriptedAdNetwork& network = Use(std::make_unique<ScriptedAdNetwork>());
    const AdId preload = network.LastLoad(AdFormat::Interstitial);
    PlayToGameOver(10);
    EXPECT_EQ(interstitialUnit().Status, InterstitialStatus::Loading);
    EXPECT_TRUE(interstitialUnit().showOnLoad);

    Seconds(5.0);
    EXPECT_EQ(interstitialUnit().Status, InterstitialStatus::NotLoaded);
    EXPECT_EQ(rewardedUnit().Status, RewardedStatus::NotLoaded);
    EXPECT_TRUE(network.IsDestroyed(preload));
    // The network answers at last, during the next run: no ad lands on the driver.
    Retry();
    network.CompleteLoad(preload);
    Frames(5);
    EXPECT_EQ(network.TotalShows(), 0);
    EXPECT_EQ(interstitialUnit().Status, InterstitialStatus::NotLoaded);

    EndRun(0, 30.0f);
    const AdId fresh = network.LastLoad(AdFormat::Interstitial);
    ASSERT_NE(fresh, preload) << "a fresh load for this game over";
    network.CompleteLoad(fresh);
    Frames(1);
    EXPECT_EQ(network.ShowCount(fresh), 1);
    EXPECT_EQ(network.TotalShows(), 1);
    network.Close(fresh);
    Frames(1);
    BackToGarage();
}

TEST_F(MisbehavingAdsTest, AnAdThatIsShownAndNeverHeardOfAgainPaysNothingAndHoldsNothingUp) {
    ScriptedAdNetwork& network = Use(std::make_unique<ScriptedAdNetwork>());
    network.CompleteLoad(network.LastLoad(AdFormat::Rewarded));
    network.CompleteLoad(network.LastLoad(AdFormat::Interstitial));
    Frames(1);
    CoinManager::SetAMOUNT(200);
    PlayToGameOver(50);
    const AdId interstitial = network.LastLoad(AdFormat::Interstitial);
    EXPECT_EQ(network.ShowCount(interstitial), 1);
    ASSERT_TRUE(over().x2CoinBtn->activeSelf());
    ASSERT_TRUE(Tap(*ui().gameover, "DoubleCoins"));
    const AdId rewarded = network.LastLoad(AdFormat::Rewarded);
    EXPECT_EQ(network.ShowCount(rewarded), 1);
    // No reward, no close, ever. A second press finds no ready ad and asks for nothing.
    Seconds(3.0);
    ASSERT_TRUE(Tap(*ui().gameover, "DoubleCoins"));
    EXPECT_EQ(network.ShowCount(rewarded), 1);
    EXPECT_EQ(CoinManager::AMOUNT(), 250);

    RetryToGameOver(10);
    EXPECT_FALSE(over().x2CoinBtn->activeSelf()) << "the shown ad is no ready ad";
    BackToGarage();
    EXPECT_EQ(CoinManager::AMOUNT(), 260);
    EXPECT_EQ(RewardBookings(), 0);
    EXPECT_EQ(rewardedUnit().Status, RewardedStatus::Showing);
    EXPECT_EQ(OpenNotEnoughCoins(), std::vector<std::string>{"KAPAT"});
    PressPopupButton("KAPAT");
    EXPECT_EQ(CoinManager::AMOUNT(), 0);
}

TEST_F(MisbehavingAdsTest, ANetworkThatAnswersTwiceBooksEveryRewardOnce) {
    ScriptedAdNetwork& network = Use(std::make_unique<TwiceLoadingAdNetwork>());
    ASSERT_TRUE(ReklamScript::RewardedReklamHazirMi());
    ASSERT_EQ(network.LoadCount(AdFormat::Rewarded), 1);
    // Reported twice from the network's own thread, each of them.
    auto twice = [&](AdId ad) {
        std::thread([&] {
            network.Reward(ad, "coins", 1);
            network.Reward(ad, "coins", 1);
            network.Close(ad);
            network.Close(ad);
        }).join();
        Frames(2);
    };

    // The free coins of the not-enough-coins popup.
    ASSERT_EQ(OpenNotEnoughCoins(), (std::vector<std::string>{"ÜCRETSİZ ALTIN", "KAPAT"}));
    PressPopupButton("ÜCRETSİZ ALTIN");
    const AdId popupAd = network.LastLoad(AdFormat::Rewarded);
    ASSERT_EQ(network.ShowCount(popupAd), 1);
    twice(popupAd);
    EXPECT_EQ(CoinManager::AMOUNT(), 1000);
    EXPECT_EQ(EventCount("ad_complete"), 1);
    // One close: one fresh preload, itself answered twice, and the unit ready again.
    EXPECT_EQ(network.LoadCount(AdFormat::Rewarded), 2);
    EXPECT_EQ(rewardedUnit().Status, RewardedStatus::Loaded);

    // The doubling on the game-over screen.
    ASSERT_TRUE(RunUntil([&] { return TakesInput(*ui().menu) && Settled(); }));
    CoinManager::SetAMOUNT(500);
    PlayToGameOver(60);
    ASSERT_TRUE(over().x2CoinBtn->activeSelf());
    ASSERT_TRUE(Tap(*ui().gameover, "DoubleCoins"));
    const AdId doubleAd = network.LastLoad(AdFormat::Rewarded);
    ASSERT_NE(doubleAd, popupAd);
    twice(doubleAd);
    EXPECT_EQ(CoinManager::AMOUNT(), 500 + 2 * 60);
    EXPECT_EQ(EventCount("ad_complete"), 2);
    EXPECT_EQ(network.LoadCount(AdFormat::Rewarded), 3);
    EXPECT_EQ(rewardedUnit().Status, RewardedStatus::Loaded);

    // The interstitial of that game over: shown once, closed twice, one preload after it.
    const AdId interstitial = network.LastLoad(AdFormat::Interstitial);
    EXPECT_EQ(network.ShowCount(interstitial), 1);
    const int interstitialLoads = network.LoadCount(AdFormat::Interstitial);
    network.Close(interstitial);
    network.Close(interstitial);
    Frames(2);
    EXPECT_EQ(network.LoadCount(AdFormat::Interstitial), interstitialLoads + 1);
    EXPECT_EQ(interstitialUnit().Status, InterstitialStatus::Loaded);
    EXPECT_EQ(network.TotalShows(), 3);
    BackToGarage();
    EXPECT_EQ(CoinManager::AMOUNT(), 500 + 2 * 60);
}

TEST_F(MisbehavingAdsTest, TheHouseAdNetworkSetToFailEveryLoadNeverOffersAReward) {
    nlohmann::json document = {{"network",
                                {{"loadLatencySeconds", 0.2},
                                 {"fillRate", 1.0},
                                 {"failureRate", 1.0},
                                 {"interstitialCountdownSeconds", 1},
                                 {"rewardedCountdownSeconds", 1},
                                 {"reward", {{"type", "coins"}, {"amount", 1}}},
                                 {"houseAds",
                                  {{{"id", "garage"},
                                    {"picture", "ads/garage_cars.png"},
                                    {"headline", "Garajda yeni arabalar seni bekliyor!"},
                                    {"callToAction", "Garaja git"}}}}}}};
    const platform::AdsConfig config =
        platform::AdsConfig::Read(platform::ContentFile::Parse(document.dump(), "ads.json"));
    Use(std::make_unique<platform::LocalAdNetwork>(config.network, 11));
    // The preloads went out and came back failed.
    ASSERT_TRUE(PumpRealTime([&] { return rewardedUnit().Status == RewardedStatus::NotLoaded; }));

    CoinManager::SetAMOUNT(0);
    PlayToGameOver(30);
    EXPECT_FALSE(over().x2CoinBtn->activeSelf());
    // The interstitial asked for at the game over fails in its turn; the screen stays usable.
    ASSERT_TRUE(
        PumpRealTime([&] { return interstitialUnit().Status == InterstitialStatus::NotLoaded; }));
    RetryToGameOver(20);
    EXPECT_FALSE(over().x2CoinBtn->activeSelf());
    BackToGarage();
    EXPECT_EQ(OpenNotEnoughCoins(), std::vector<std::string>{"KAPAT"});
    PressPopupButton("KAPAT");
    EXPECT_EQ(CoinManager::AMOUNT(), 0);
    EXPECT_EQ(EventCount("ad_offer"), 0);
    EXPECT_EQ(RewardBookings(), 0);
}

}  // namespace
