/*
 * Keeps one AdmobInterstitial per InterstitialData and forwards each request to it. Requests go
 * through GetUnit, so even a question such as IsReady can create the unit; a null description
 * yields no unit, which is why the results are tested before use.
 */
#include "ads/interstitial_manager.h"

namespace Quillon::AdMobIntegration {

AdUnitDictionary<InterstitialData, AdmobInterstitial> InterstitialManager::interstitials{
    [](const InterstitialData& data) {
        // The unit takes its id and preloading flag here, at creation.
        return std::make_unique<AdmobInterstitial>(data.GetUnitID(), data.HasPreloading());
    }};

void InterstitialManager::Initialize() {
    interstitials.Reset();
}

void InterstitialManager::Initialize(const std::shared_ptr<InterstitialData>& data) {
    interstitials.Initialize(data);
}

AdmobInterstitial* InterstitialManager::GetUnit(const std::shared_ptr<InterstitialData>& data) {
    return interstitials.GetUnit(data);
}

bool InterstitialManager::IsInitialized(const std::shared_ptr<InterstitialData>& data) {
    return interstitials.IsInitialized(data);
}

void InterstitialManager::Show(const std::shared_ptr<InterstitialData>& data) {
    if (AdmobInterstitial* unit = GetUnit(data)) unit->Show();
}

void InterstitialManager::CancelWaitingShow(const std::shared_ptr<InterstitialData>& data) {
    // Clears just the waiting request; the unit's status and any load under way are left alone.
    if (AdmobInterstitial* unit = GetUnit(data)) unit->showOnLoad = false;
}

bool InterstitialManager::IsReady(const std::shared_ptr<InterstitialData>& data) {
    AdmobInterstitial* unit = GetUnit(data);
    return unit && unit->IsReady();
}

}  // namespace Quillon::AdMobIntegration
