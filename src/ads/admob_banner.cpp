/*
 * Runs a banner through NotShowing, Loading and Showing. Show builds a view, attaches handlers and
 * starts the load; the view's load events then move Status on and are passed to this unit's own
 * events. Hide takes the view down from either of the other two states.
 */
#include "ads/admob_banner.h"

#include "platform/ads/ads_sdk.h"
#include "platform/ads/banner_view.h"

namespace Quillon::AdMobIntegration {

AdmobBanner::AdmobBanner(std::string unitId, platform::AdPosition position, platform::AdSize size)
    : position(position), size(size), m_unitId(std::move(unitId)) {}

AdmobBanner::~AdmobBanner() {
    Hide();
}

void AdmobBanner::Show() {
    if (Status != BannerStatus::NotShowing) return;
    CreateBannerView();
    // The handlers go on before the load starts, so its result cannot be missed.
    ListenAdEvents();
    LoadAd();
}

void AdmobBanner::Hide() {
    if (Status == BannerStatus::NotShowing) return;
    // Status is already NotShowing when OnHide fires, so a handler that calls Show starts a new
    // view.
    DestroyAd();
    OnHide.Fire();
}

void AdmobBanner::CreateBannerView() {
    // A failed load sets NotShowing but keeps its view, so the next Show clears that view here.
    DestroyAd();
    adUnit = platform::AdsSdk::Current().CreateBannerView(m_unitId, size, position);
}

// The view is ours and goes before we do, so its handlers may hold `this`.
void AdmobBanner::ListenAdEvents() {
    if (!adUnit) return;
    adUnit->OnBannerAdLoaded += [this] {
        Status = BannerStatus::Showing;
        OnShow.Fire();
    };
    adUnit->OnBannerAdLoadFailed += [this](const platform::AdError& error) {
        Status = BannerStatus::NotShowing;
        OnAdLoadFailed.Fire(error.ToString());
    };
    adUnit->OnAdImpressionRecorded += [this] { OnAdImpressionRecorded.Fire(); };
    adUnit->OnAdClicked += [this] { OnAdClicked.Fire(); };
}

void AdmobBanner::LoadAd() {
    if (adUnit) adUnit->LoadAd(platform::AdRequest{});
    Status = BannerStatus::Loading;
}

void AdmobBanner::DestroyAd() {
    if (adUnit) {
        adUnit->Destroy();
        adUnit.reset();
    }
    Status = BannerStatus::NotShowing;
}

}  // namespace Quillon::AdMobIntegration
