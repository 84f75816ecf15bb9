/*
 * Gives the game one entry point to ads and forwards its calls to the AdRouter in m_router. The
 * constructor installs the local network through SetNetwork, which leaves a router in place, so
 * the other methods use m_router without a check. Each frame advances the router's clock first and
 * the network second.
 */
#include "platform/ads/ads_sdk.h"

#include "platform/ads/ad_router.h"
#include "platform/ads/ads_config.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// A broken ads file must not stop the game: it runs on with a network that never fills.
AdsConfig LoadConfigOrEmpty() {
    try {
        return AdsConfig::LoadDefault();
    } catch (const std::exception& e) {
        Log::Error(std::string("ads: ") + e.what() + "; ads stay empty");
        // The default config holds an empty houseAds list.
        return AdsConfig{};
    }
}

}  // namespace

AdsSdk::AdsSdk(Engine& engine) : m_engine(engine) {
    SetNetwork(
        std::make_unique<LocalAdNetwork>(LoadConfigOrEmpty().network, engine.options().seed));
}

AdsSdk::~AdsSdk() = default;

AdsSdk& AdsSdk::Current() {
    return Engine::Current().Module<AdsSdk>();
}

AdsSdk* AdsSdk::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindModule<AdsSdk>() : nullptr;
}

void AdsSdk::SetNetwork(std::unique_ptr<AdNetwork> network) {
    // A null network changes nothing: the current router, its ads and its pending loads stay.
    if (!network) return;
    m_router.reset();  // the old network stops before the new one starts
    m_router = AdRouter::Create(std::move(network), m_engine.mainQueue());
    // A new router starts with its own default timeout, so the value kept here is applied again
    // after each swap.
    m_router->SetLoadTimeout(m_loadTimeout);
}

void AdsSdk::SetLoadTimeout(double seconds) {
    m_loadTimeout = seconds;
    m_router->SetLoadTimeout(seconds);
}

AdNetwork& AdsSdk::network() {
    return m_router->network();
}

uint64_t AdsSdk::generation() const {
    return m_router->generation();
}

void AdsSdk::Initialize(std::function<void()> onInitialized) {
    m_router->Initialize(std::move(onInitialized));
}

void AdsSdk::SetiOSAppPauseWhileFullScreen(bool pause) {
    m_router->network().SetiOSAppPauseWhileFullScreen(pause);
}

std::shared_ptr<BannerView> AdsSdk::CreateBannerView(const std::string& unitId, AdSize size,
                                                     AdPosition position) {
    return m_router->CreateBannerView(unitId, size, position);
}

void AdsSdk::LoadInterstitial(const std::string& unitId, const AdRequest& /*request*/,
                              InterstitialLoadCallback done) {
    // The ad object is made only once the network reports Loaded; on failure the callback gets
    // null and the error.
    m_router->Load<InterstitialAd>(AdFormat::Interstitial, unitId, std::move(done));
}

void AdsSdk::LoadRewarded(const std::string& unitId, const AdRequest& /*request*/,
                          RewardedLoadCallback done) {
    m_router->Load<RewardedAd>(AdFormat::Rewarded, unitId, std::move(done));
}

void AdsSdk::OnFrameStart() {
    // Overdue loads fail before the network gets its frame. With the 90 second timeout, a load
    // begun at clock 10 fails in the first frame where the clock reaches 100, and its id is
    // destroyed on the network before OnFrame runs.
    m_router->Tick(m_engine.time().unscaledDeltaTime);
    m_router->network().OnFrame(m_engine.time().unscaledDeltaTime);
}

}  // namespace platform
