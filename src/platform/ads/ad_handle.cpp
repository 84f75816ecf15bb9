/*
 * Ties an ad object to its id on the network. Destroy and the destructor both end in Release,
 * which acts once and has the router, if it still lives, forget the id.
 */
#include "platform/ads/ad_handle.h"

#include "platform/ads/ad_router.h"

namespace platform {

AdHandle::AdHandle(std::weak_ptr<AdRouter> router, AdId id)
    : m_router(std::move(router)), m_id(id) {}

// An ad dropped without Destroy still leaves the network and the screen.
AdHandle::~AdHandle() {
    Release();
}

void AdHandle::Destroy() {
    if (m_destroyed) return;
    // Handlers go first, so anything fired while the ad is being released finds no listener.
    ClearEvents();
    Release();
}

void AdHandle::Release() {
    if (m_destroyed) return;
    m_destroyed = true;
    if (auto router = m_router.lock()) router->Forget(m_id);
}

AdNetwork* AdHandle::network() const {
    if (m_destroyed) return nullptr;
    auto router = m_router.lock();
    // The lock ends on return, so the pointer keeps nothing alive: use it at once and don't store
    // it.
    return router ? &router->network() : nullptr;
}

void AdHandle::Receive(const AdNotice& notice) {
    if (notice.kind == AdNotice::Kind::ImpressionRecorded) OnAdImpressionRecorded.Fire();
    if (notice.kind == AdNotice::Kind::Clicked) OnAdClicked.Fire();
}

void AdHandle::ClearEvents() {
    OnAdImpressionRecorded.Clear();
    OnAdClicked.Clear();
}

}  // namespace platform
