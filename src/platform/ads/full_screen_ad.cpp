/*
 * Checks and shows a loaded ad through network(), which is null once the ad is destroyed or the
 * router gone, and turns a Closed notice into an event.
 */
#include "platform/ads/full_screen_ad.h"

namespace platform {

bool FullScreenAd::CanShowAd() const {
    AdNetwork* net = network();
    return net && net->CanShow(id());
}

void FullScreenAd::ShowOnNetwork() {
    if (AdNetwork* net = network()) net->Show(id());
}

void FullScreenAd::Receive(const AdNotice& notice) {
    if (notice.kind == AdNotice::Kind::Closed) OnAdFullScreenContentClosed.Fire();
    AdHandle::Receive(notice);
}

void FullScreenAd::ClearEvents() {
    OnAdFullScreenContentClosed.Clear();
    AdHandle::ClearEvents();
}

}  // namespace platform
