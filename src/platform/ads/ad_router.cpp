#include "platform/ads/ad_router.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/ads/ad_handle.h"
#include "platform/ads/banner_view.h"
#include "platform/core/task_queue.h"

namespace platform {

namespace {
std::atomic<uint64_t> s_nextGeneration{1};
}

std::shared_ptr<AdRouter> AdRouter::Create(std::unique_ptr<AdNetwork> network,
                                           std::shared_ptr<TaskQueue> mainQueue) {
    std::shared_ptr<AdRouter> router(new AdRouter(std::move(network), s_nextGeneration++));
    std::weak_ptr<AdRouter> weak = router;
    // The queue is held strongly (a late post from the network's thread lands in a queue nobody
    // drains any more), the router weakly (a drained notice for a dead router is dropped).
    router->m_network->Attach([weak, mainQueue](const AdNotice& notice) {
        mainQueue->Post([weak, notice] {
            if (auto live = weak.lock()) live->Dispatch(notice);
        });
    });
    return router;
}

AdRouter::AdRouter(std::unique_ptr<AdNetwork> network, uint64_t generation)
    : m_network(std::move(network)), m_generation(generation) {}

AdRouter::~AdRouter() {
    // The network goes first: it stops its threads, so nothing reports into a half-gone router.
    m_network.reset();
}

void AdRouter::Initialize(std::function<void()> onInitialized) {
    AdId id = m_nextId++;
    m_pendingInits[id] = std::move(onInitialized);
    m_network->Initialize(id);
}

std::shared_ptr<BannerView> AdRouter::CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) {
    AdLoadOrder order;
    order.id = m_nextId++;
    order.format = AdFormat::Banner;
    order.unitId = unitId;
    order.size = size;
    order.position = position;
    auto view = std::make_shared<BannerView>(weak_from_this(), order);
    m_ads[order.id] = view;
    return view;
}

void AdRouter::StartLoad(const AdLoadOrder& order, std::function<void(const AdNotice&)> done) {
    m_pendingLoads[order.id] = {std::move(done), m_clock};
    m_network->Load(order);
}

void AdRouter::Dispatch(const AdNotice& notice) {
    if (notice.kind == AdNotice::Kind::Initialized) {
        auto it = m_pendingInits.find(notice.id);
        if (it == m_pendingInits.end()) return;
        auto done = std::move(it->second);
        m_pendingInits.erase(it);
        if (done) done();
        return;
    }
    bool outcome =
        notice.kind == AdNotice::Kind::Loaded || notice.kind == AdNotice::Kind::LoadFailed;
    if (auto it = m_pendingLoads.find(notice.id); outcome && it != m_pendingLoads.end()) {
        auto done = std::move(it->second.done);
        m_pendingLoads.erase(it);
        done(notice);
        return;
    }
    auto it = m_ads.find(notice.id);
    if (it == m_ads.end()) return;
    // Held for the call: a listener may drop the last other owner of the ad.
    if (auto ad = it->second.lock()) ad->Receive(notice);
}

void AdRouter::Tick(double seconds) {
    m_clock += seconds;
    std::vector<AdId> expired;
    for (const auto& [id, pending] : m_pendingLoads)
        if (m_clock - pending.startedAt >= m_loadTimeout) expired.push_back(id);
    // Oldest first, so the failures come in the order the loads were asked for.
    std::sort(expired.begin(), expired.end());
    for (AdId id : expired) {
        auto it = m_pendingLoads.find(id);
        if (it == m_pendingLoads.end()) continue;  // a failure handler above answered it
        auto done = std::move(it->second.done);
        m_pendingLoads.erase(it);
        m_network->Destroy(id);  // whatever the network still brings for it is not wanted
        AdNotice timeout;
        timeout.id = id;
        timeout.kind = AdNotice::Kind::LoadFailed;
        timeout.error = {AdErrorCode::kNetworkError, "Timeout."};
        done(timeout);
    }
}

void AdRouter::Forget(AdId id) {
    if (m_ads.erase(id) > 0) m_network->Destroy(id);
}

}  // namespace platform
