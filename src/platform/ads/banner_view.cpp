/*
 * Sends a banner's stored order to the network and turns the outcome into events.
 */
#include "platform/ads/banner_view.h"

namespace platform {

BannerView::BannerView(std::weak_ptr<AdRouter> router, AdLoadOrder order)
    : AdHandle(std::move(router), order.id), m_order(std::move(order)) {}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    // Goes straight to the network, not through the router's pending loads, so the load timeout
    // doesn't cover banners.
    if (AdNetwork* net = network()) net->Load(m_order);
}

void BannerView::Receive(const AdNotice& notice) {
    if (notice.kind == AdNotice::Kind::Loaded) OnBannerAdLoaded.Fire();
    if (notice.kind == AdNotice::Kind::LoadFailed) OnBannerAdLoadFailed.Fire(notice.error);
    AdHandle::Receive(notice);
}

void BannerView::ClearEvents() {
    OnBannerAdLoaded.Clear();
    OnBannerAdLoadFailed.Clear();
    AdHandle::ClearEvents();
}

}  // namespace platform
