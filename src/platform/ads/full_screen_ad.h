#pragma once

#include "platform/ads/ad_handle.h"

namespace platform {

/// A loaded interstitial or rewarded ad: shown over the whole screen until the user closes it.
class FullScreenAd : public AdHandle {
  public:
    /// False once the ad has expired, was shown, or the SDK is gone.
    bool CanShowAd() const;

    Event<> OnAdFullScreenContentClosed;

  protected:
    using AdHandle::AdHandle;
    void ShowOnNetwork();
    void Receive(const AdNotice& notice) override;
    void ClearEvents() override;
};

}  // namespace platform
