#pragma once

#include "platform/ads/ad_handle.h"

namespace platform {

/// A banner on the screen: made by AdsSdk::CreateBannerView, shown once loaded, taken away by
/// Destroy (or when the last owner lets go).
class BannerView : public AdHandle {
  public:
    BannerView(std::weak_ptr<AdRouter> router, AdLoadOrder order);

    /// Fetches a banner for this view; OnBannerAdLoaded or OnBannerAdLoadFailed follows.
    void LoadAd(const AdRequest& request);
    const AdLoadOrder& order() const { return m_order; }

    Event<> OnBannerAdLoaded;
    Event<const AdError&> OnBannerAdLoadFailed;

  protected:
    void Receive(const AdNotice& notice) override;
    void ClearEvents() override;

  private:
    AdLoadOrder m_order;
};

}  // namespace platform
