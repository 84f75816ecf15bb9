#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/i_ad_unit.h"
#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

namespace Quillon::AdMobIntegration {

/// What interstitial and rewarded units share: the load cycle, the SDK ad's notifications, the
/// close that destroys the ad and (with preloading) loads the next one. `Ad` is the SDK ad
/// type, `StatusT` the unit's status enum. The format-specific parts are the SDK load and the
/// show request that waited for a load.
template <class Ad, class StatusT>
class FullScreenAdUnit : public IAdUnit {
  public:
    /// Destroys the SDK ad it holds; a load still under way is dropped when it completes.
    ~FullScreenAdUnit() override;
    FullScreenAdUnit(const FullScreenAdUnit&) = delete;
    FullScreenAdUnit& operator=(const FullScreenAdUnit&) = delete;

    const std::string& UnitID() const override { return m_unitId; }

    bool preloading = false;
    std::shared_ptr<Ad> adUnit;
    platform::Event<> OnShow;
    platform::Event<> OnAdClosed;
    platform::Event<> OnAdLoaded;
    platform::Event<> OnAdClicked;
    platform::Event<> OnAdImpressionRecorded;
    platform::Event<const std::string&> OnAdLoadFailed;
    bool showOnLoad = false;
    StatusT Status = StatusT::NotLoaded;

    /// Only in NotLoaded: asks the SDK for an ad, status Loading.
    void LoadAd();
    /// Loaded, and the SDK says the held ad can still be shown.
    bool IsReady() const;
    void OnAdLoadCallback(std::shared_ptr<Ad> ad, const std::optional<platform::AdError>& error);
    void OnAdLoadSuccessfully(std::shared_ptr<Ad> ad);
    void OnAdLoadFail(const std::string& error);
    void ListenAdEvents(const std::shared_ptr<Ad>& ad);
    void DestroyAd();

  protected:
    using LoadDone = std::function<void(std::shared_ptr<Ad>, std::optional<platform::AdError>)>;

    FullScreenAdUnit(std::string unitId, bool preloading);
    /// The SDK load for this format.
    virtual void RequestLoad(LoadDone done) = 0;
    /// Shows now, for a show request that waited for the load.
    virtual void ShowWaiting() = 0;

  private:
    void OnAdFullScreenContentClosed();

    std::string m_unitId;
    // Load completions hold this weakly: one that arrives after the unit is gone is dropped.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

}  // namespace Quillon::AdMobIntegration
