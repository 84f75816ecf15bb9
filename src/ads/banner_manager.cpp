/*
 * Forwards each banner call to one static dictionary, which finds or makes the unit that then
 * shows or hides itself.
 */
#include "ads/banner_manager.h"

namespace Quillon::AdMobIntegration {

// The id, test mode choice and position are fixed when the unit is made; later changes to the
// description do not reach it.
AdUnitDictionary<BannerData, AdmobBanner> BannerManager::banners{[](const BannerData& data) {
    return std::make_unique<AdmobBanner>(data.GetUnitID(), data.GetAdPosition(), data.GetAdSize());
}};

void BannerManager::Initialize() {
    banners.Reset();
}

void BannerManager::Initialize(const std::shared_ptr<BannerData>& data) {
    banners.Initialize(data);
}

AdmobBanner* BannerManager::GetUnit(const std::shared_ptr<BannerData>& data) {
    return banners.GetUnit(data);
}

bool BannerManager::IsInitialized(const std::shared_ptr<BannerData>& data) {
    return banners.IsInitialized(data);
}

void BannerManager::Show(const std::shared_ptr<BannerData>& data) {
    if (AdmobBanner* unit = GetUnit(data)) unit->Show();
}

// For a description not seen before, this makes a unit in NotShowing, whose Hide returns without
// firing OnHide.
void BannerManager::Hide(const std::shared_ptr<BannerData>& data) {
    if (AdmobBanner* unit = GetUnit(data)) unit->Hide();
}

}  // namespace Quillon::AdMobIntegration
