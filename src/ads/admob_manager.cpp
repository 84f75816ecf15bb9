/*
 * Claims the single instance in Awake and, only if that succeeds, initialises the ads SDK and logs
 * when it reports back.
 */
#include "ads/admob_manager.h"

#include "platform/ads/ads_sdk.h"
#include "platform/core/log.h"
#include "platform/core/persistent_instance.h"

namespace Quillon::AdMobIntegration {

platform::Ref<AdmobManager> AdmobManager::instance;

void AdmobManager::Awake() {
    if (!platform::ClaimPersistentInstance(instance, *this, platform::DuplicateRemoval::Object))
        return;
    // The callback is static, so it does not depend on this component still existing.
    platform::AdsSdk::Current().Initialize(&AdmobManager::OnInitialized);
}

void AdmobManager::Start() {
    platform::AdsSdk::Current().SetiOSAppPauseWhileFullScreen(true);
}

void AdmobManager::OnInitialized() {
    platform::Log::Info("Admob Initialized");
}

}  // namespace Quillon::AdMobIntegration
