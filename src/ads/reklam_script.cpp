/*
 * Connects the game to the banner, interstitial and rewarded managers through static calls on one
 * persistent instance. Awake claims that instance, and Init then needs it to start the SDK and
 * create the three units from its data fields. Later calls look up the matching field on the
 * instance and pass it to its manager.
 */
#include "ads/reklam_script.h"

#include "ads/banner_manager.h"
#include "ads/interstitial_manager.h"
#include "ads/rewaded_manager.h"
#include "platform/ads/ads_sdk.h"
#include "platform/core/log.h"
#include "platform/core/persistent_instance.h"

using Quillon::AdMobIntegration::BannerManager;
using Quillon::AdMobIntegration::InterstitialManager;
using Quillon::AdMobIntegration::RewadedManager;

platform::Ref<ReklamScript> ReklamScript::instance;

void ReklamScript::Awake() {
    platform::ClaimPersistentInstance(instance, *this, platform::DuplicateRemoval::Component);
}

void ReklamScript::Start() {
    platform::AdsSdk::Current().SetiOSAppPauseWhileFullScreen(true);
}

void ReklamScript::Init() {
    // Without an instance there is no data to build units from, so not even the SDK is started.
    if (!instance) return;
    platform::AdsSdk::Current().Initialize(&ReklamScript::OnInitialized);
    BannerManager::Initialize(instance->banner);
    InterstitialManager::Initialize(instance->interstitial);
    RewadedManager::Initialize(instance->rewarded);
}

// Only logs; the unit set-up in Init does not wait for it.
void ReklamScript::OnInitialized() {
    platform::Log::Info("Admob Initialized");
}

void ReklamScript::BannerGoster() {
    if (instance) BannerManager::Show(instance->banner);
}

void ReklamScript::BannerGizle() {
    if (instance) BannerManager::Hide(instance->banner);
}

bool ReklamScript::InterstitialHazirMi() {
    // The instance test comes first, so the field is not read through an empty reference.
    return instance && InterstitialManager::IsReady(instance->interstitial);
}

void ReklamScript::InsterstitialGoster() {
    if (instance) InterstitialManager::Show(instance->interstitial);
}

void ReklamScript::InterstitialBeklemesiniBirak() {
    if (instance) InterstitialManager::CancelWaitingShow(instance->interstitial);
}

bool ReklamScript::RewardedReklamHazirMi() {
    return instance && RewadedManager::IsReady(instance->rewarded);
}

void ReklamScript::RewardedReklamGoster(std::function<void()> action) {
    if (!instance) return;
    RewadedManager::Show(instance->rewarded, [action = std::move(action)](const platform::Reward&) {
        // An empty action is allowed: calling an empty std::function would throw, so it is tested
        // first.
        if (action) action();
    });
}
