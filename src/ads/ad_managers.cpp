/*
 * Resets the banner, interstitial and rewarded managers in turn; for banners this destroys the
 * existing units, so AdmobBanner pointers taken earlier dangle.
 */
#include "ads/ad_managers.h"

#include "ads/banner_manager.h"
#include "ads/interstitial_manager.h"
#include "ads/rewaded_manager.h"

namespace Quillon::AdMobIntegration {

void InitializeAdManagers() {
    BannerManager::Initialize();
    InterstitialManager::Initialize();
    RewadedManager::Initialize();
}

}  // namespace Quillon::AdMobIntegration
