#pragma once

#include <functional>
#include <memory>

#include "ads/banner_data.h"
#include "ads/interstitial_data.h"
#include "ads/rewarded_data.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

/// The game's ad facade: a persistent singleton over the three ad managers, reached only
/// through its class-level operations. Without an instance they do nothing (and answer false).
///
/// Everything it calls back (the reward action above all, which books coins and changes
/// screens) runs on the main thread: the ads SDK hands its notifications to the main loop.
class ReklamScript : public platform::Component {
  public:
    static platform::Ref<ReklamScript> instance;

    std::shared_ptr<Quillon::AdMobIntegration::BannerData> banner;
    std::shared_ptr<Quillon::AdMobIntegration::InterstitialData> interstitial;
    std::shared_ptr<Quillon::AdMobIntegration::RewardedData> rewarded;

    /// Becomes the instance and survives scene loads; a later duplicate removes this component
    /// only.
    void Awake() override;
    void Start() override;

    /// Initialises the ads SDK, then the banner, interstitial and rewarded units in that order.
    static void Init();
    static void OnInitialized();
    static void BannerGoster();
    static void BannerGizle();
    static bool InterstitialHazirMi();
    /// No readiness check: without a loaded ad the interstitial shows as soon as one loads.
    static void InsterstitialGoster();
    /// Withdraws a show that is still waiting for its load: the ad, when it comes, is kept for
    /// the next show instead of covering whatever is on screen by then.
    static void InterstitialBeklemesiniBirak();
    static bool RewardedReklamHazirMi();
    /// `action` runs each time the reward is earned; the reward's type and amount are ignored.
    static void RewardedReklamGoster(std::function<void()> action);
};
