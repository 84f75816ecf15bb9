#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ads/ad_network.h"

namespace platform {

class AdHandle;
class TaskQueue;

/// The one place where the ad network meets the game's main loop. Every notice the network
/// reports, from whatever thread, is posted to the main queue and only there matched to its ad
/// object, pending load or initialisation. Ad objects hold the router weakly: a notice that
/// arrives after the router (the SDK, the engine) or its ad object is gone is dropped.
///
/// Owns the network. Used on the main thread only, except for the reporter it gives the network.
class AdRouter : public std::enable_shared_from_this<AdRouter> {
  public:
    template <class Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

    static std::shared_ptr<AdRouter> Create(std::unique_ptr<AdNetwork> network,
                                            std::shared_ptr<TaskQueue> mainQueue);
    ~AdRouter();
    AdRouter(const AdRouter&) = delete;
    AdRouter& operator=(const AdRouter&) = delete;

    AdNetwork& network() { return *m_network; }
    /// Distinguishes this router from every other one made in the process.
    uint64_t generation() const { return m_generation; }

    void Initialize(std::function<void()> onInitialized);
    std::shared_ptr<class BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position);
    /// Loads a full-screen ad of type Ad (InterstitialAd, RewardedAd); `done` gets the ad or
    /// the error on the main thread.
    template <class Ad>
    void Load(AdFormat format, const std::string& unitId, LoadCallback<Ad> done);

    /// Matches one posted notice on the main thread.
    void Dispatch(const AdNotice& notice);
    /// Advances the router's clock by `seconds` of real time; a full-screen load that has had
    /// no answer for the load timeout fails then with a network error, and an answer that
    /// comes after that is dropped. A network that never answers thus never leaves a unit
    /// loading for good.
    void Tick(double seconds);
    /// Seconds of real time a full-screen load may take (at least a frame).
    void SetLoadTimeout(double seconds) { m_loadTimeout = seconds; }
    double loadTimeout() const { return m_loadTimeout; }
    /// Called by an ad object that is destroyed or dropped.
    void Forget(AdId id);

  private:
    AdRouter(std::unique_ptr<AdNetwork> network, uint64_t generation);
    void StartLoad(const AdLoadOrder& order, std::function<void(const AdNotice&)> done);
    template <class Ad>
    std::shared_ptr<Ad> Make(AdId id);

    std::unique_ptr<AdNetwork> m_network;
    uint64_t m_generation;
    AdId m_nextId = 1;
    std::unordered_map<AdId, std::weak_ptr<AdHandle>> m_ads;
    struct PendingLoad {
        std::function<void(const AdNotice&)> done;
        double startedAt = 0.0;
    };
    std::unordered_map<AdId, PendingLoad> m_pendingLoads;
    double m_clock = 0.0;
    double m_loadTimeout = 90.0;
    std::unordered_map<AdId, std::function<void()>> m_pendingInits;
};

template <class Ad>
std::shared_ptr<Ad> AdRouter::Make(AdId id) {
    auto ad = std::make_shared<Ad>(weak_from_this(), id);
    m_ads[id] = ad;
    return ad;
}

template <class Ad>
void AdRouter::Load(AdFormat format, const std::string& unitId, LoadCallback<Ad> done) {
    AdLoadOrder order;
    order.id = m_nextId++;
    order.format = format;
    order.unitId = unitId;
    StartLoad(order, [this, done = std::move(done)](const AdNotice& notice) {
        if (!done) return;
        if (notice.kind == AdNotice::Kind::Loaded)
            done(Make<Ad>(notice.id), std::nullopt);
        else
            done(nullptr, notice.error);
    });
}

}  // namespace platform
