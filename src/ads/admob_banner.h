#pragma once

#include <memory>
#include <string>

#include "ads/ad_status.h"
#include "ads/i_ad_unit.h"
#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

namespace platform {
class BannerView;
}

namespace Quillon::AdMobIntegration {

/// A banner unit. Every Show from NotShowing makes a fresh SDK banner view; Hide destroys it.
class AdmobBanner : public IAdUnit {
  public:
    AdmobBanner(std::string unitId, platform::AdPosition position, platform::AdSize size);
    /// Hides itself.
    ~AdmobBanner() override;
    AdmobBanner(const AdmobBanner&) = delete;
    AdmobBanner& operator=(const AdmobBanner&) = delete;

    const std::string& UnitID() const override { return m_unitId; }

    platform::AdPosition position;
    platform::AdSize size;
    std::shared_ptr<platform::BannerView> adUnit;
    platform::Event<> OnShow;
    platform::Event<> OnHide;
    platform::Event<const std::string&> OnAdLoadFailed;
    platform::Event<> OnAdImpressionRecorded;
    platform::Event<> OnAdClicked;
    BannerStatus Status = BannerStatus::NotShowing;

    /// Only from NotShowing: a new view, listened to and loading.
    void Show();
    /// Unless NotShowing: the view goes and OnHide fires.
    void Hide();
    void CreateBannerView();
    void ListenAdEvents();
    void LoadAd();
    void DestroyAd();

  private:
    std::string m_unitId;
};

}  // namespace Quillon::AdMobIntegration
