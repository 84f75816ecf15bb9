#pragma once

#include <memory>

#include "platform/ads/ad_network.h"
#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

namespace platform {

class AdRouter;

/// Base of the SDK's ad objects (banner views, interstitial and rewarded ads). Each one names
/// an ad on the network by id. Its notifications fire on the main thread only.
///
/// An ad object may outlive its SDK (units are kept in class-level dictionaries): once the SDK
/// is gone every operation does nothing and the object reports nothing more.
class AdHandle {
  public:
    virtual ~AdHandle();
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;

    AdId id() const { return m_id; }
    /// Takes the ad off the network (and the screen); no notification follows. Idempotent.
    void Destroy();
    bool IsDestroyed() const { return m_destroyed; }

    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;

  protected:
    AdHandle(std::weak_ptr<AdRouter> router, AdId id);
    /// The network while the SDK lives and this ad is not destroyed, else null.
    AdNetwork* network() const;
    /// Handles one notice for this ad; the base handles impressions and clicks.
    virtual void Receive(const AdNotice& notice);
    /// Drops every handler, so nothing reaches a destroyed ad's listeners.
    virtual void ClearEvents();

  private:
    friend class AdRouter;
    void Release();

    std::weak_ptr<AdRouter> m_router;
    AdId m_id;
    bool m_destroyed = false;
};

}  // namespace platform
