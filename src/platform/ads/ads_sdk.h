#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_types.h"
#include "platform/core/engine_module.h"

namespace platform {

class AdNetwork;
class AdRouter;
class BannerView;
class Engine;
class InterstitialAd;
class RewardedAd;

/// The advertising SDK as the game sees it: initialisation, banner views, interstitial and
/// rewarded loads. One per engine, made on first use; its network is the local house-ad network
/// from content/ads.json unless a test swaps it (SetNetwork).
///
/// Every completion and notification reaches game code on the main thread, at the start of a
/// frame, whatever thread the network reported from.
class AdsSdk : public EngineModule {
  public:
    using InterstitialLoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
    using RewardedLoadCallback =
        std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

    explicit AdsSdk(Engine& engine);
    ~AdsSdk() override;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    /// The running engine's SDK; throws std::logic_error when no engine runs.
    static AdsSdk& Current();
    /// The running engine's SDK if it has been made, else null; never makes one.
    static AdsSdk* Find();

    /// Replaces the network. Every ad object, pending load and initialisation of the old one is
    /// dropped, and generation() changes.
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& network();
    /// Changes with every network: a holder of ad objects compares it to know they are dead.
    uint64_t generation() const;

    /// A full-screen load with no answer after this many seconds of real time fails with a
    /// network error ("Timeout."); a later answer is dropped. Kept across SetNetwork.
    static constexpr double kDefaultLoadTimeoutSeconds = 90.0;
    void SetLoadTimeout(double seconds);

    /// Starts the network; `onInitialized` runs on the main thread when it is ready.
    void Initialize(std::function<void()> onInitialized);
    /// Asks the SDK to pause the app while a full-screen ad is up (only iOS acts on it).
    void SetiOSAppPauseWhileFullScreen(bool pause);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position);
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoadCallback done);
    void LoadRewarded(const std::string& unitId, const AdRequest& request,
                      RewardedLoadCallback done);

    void OnFrameStart() override;

  private:
    Engine& m_engine;
    std::shared_ptr<AdRouter> m_router;
    double m_loadTimeout = kDefaultLoadTimeoutSeconds;
};

}  // namespace platform
