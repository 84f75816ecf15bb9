#include "ads/full_screen_ad_unit.h"

#include "ads/ad_status.h"
#include "platform/ads/interstitial_ad.h"
#include "platform/ads/rewarded_ad.h"

namespace Quillon::AdMobIntegration {

template <class Ad, class StatusT>
FullScreenAdUnit<Ad, StatusT>::FullScreenAdUnit(std::string unitId, bool preloading)
    : preloading(preloading), m_unitId(std::move(unitId)) {}

template <class Ad, class StatusT>
FullScreenAdUnit<Ad, StatusT>::~FullScreenAdUnit() {
    m_life.reset();
    if (adUnit) adUnit->Destroy();
}

template <class Ad, class StatusT>
void FullScreenAdUnit<Ad, StatusT>::LoadAd() {
    if (Status != StatusT::NotLoaded) return;
    std::weak_ptr<char> life = m_life;
    RequestLoad([this, life](std::shared_ptr<Ad> ad, std::optional<platform::AdError> error) {
        if (life.expired()) return;  // the ad, if any, leaves the network with its last owner
        OnAdLoadCallback(std::move(ad), error);
    });
    Status = StatusT::Loading;
}

template <class Ad, class StatusT>
bool FullScreenAdUnit<Ad, StatusT>::IsReady() const {
    return Status == StatusT::Loaded && adUnit && adUnit->CanShowAd();
}

template <class Ad, class StatusT>
void FullScreenAdUnit<Ad, StatusT>::OnAdLoadCallback(
    std::shared_ptr<Ad> ad, const std::optional<platform::AdError>& error) {
    if (ad && !error) {
        OnAdLoadSuccessfully(std::move(ad));
        return;
    }
    if (ad) ad->Destroy();  // an ad that came with an error is not trusted
    OnAdLoadFail(error ? error->ToString() : "The load returned no ad.");
}

template <class Ad, class StatusT>
void FullScreenAdUnit<Ad, StatusT>::OnAdLoadSuccessfully(std::shared_ptr<Ad> ad) {
    if (adUnit && adUnit != ad) adUnit->Destroy();
    adUnit = std::move(ad);
    ListenAdEvents(adUnit);
    OnAdLoaded.Fire();
    Status = StatusT::Loaded;
    if (showOnLoad) {
        showOnLoad = false;
        ShowWaiting();
    }
}

// showOnLoad stays as it is: a show request made before the failure waits for the next load.
template <class Ad, class StatusT>
void FullScreenAdUnit<Ad, StatusT>::OnAdLoadFail(const std::string& error) {
    OnAdLoadFailed.Fire(error);
    Status = StatusT::NotLoaded;
}

// The ad is ours and is destroyed before we go, so its handlers may hold `this`.
template <class Ad, class StatusT>
void FullScreenAdUnit<Ad, StatusT>::ListenAdEvents(const std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    ad->OnAdImpressionRecorded += [this] { OnAdImpressionRecorded.Fire(); };
    ad->OnAdClicked += [this] { OnAdClicked.Fire(); };
    ad->OnAdFullScreenContentClosed += [this] { OnAdFullScreenContentClosed(); };
}

template <class Ad, class StatusT>
void FullScreenAdUnit<Ad, StatusT>::OnAdFullScreenContentClosed() {
    OnAdClosed.Fire();
    DestroyAd();
    if (preloading) LoadAd();
}

template <class Ad, class StatusT>
void FullScreenAdUnit<Ad, StatusT>::DestroyAd() {
    if (adUnit) {
        adUnit->Destroy();
        adUnit.reset();
    }
    Status = StatusT::NotLoaded;
}

template class FullScreenAdUnit<platform::InterstitialAd, InterstitialStatus>;
template class FullScreenAdUnit<platform::RewardedAd, RewardedStatus>;

}  // namespace Quillon::AdMobIntegration
