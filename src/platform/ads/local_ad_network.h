#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "platform/ads/ad_network.h"
#include "platform/ads/ads_config.h"

namespace platform {

class AdPresenter;

/// The built-in ad network: it serves our own house ads. A load completes on the network's
/// worker thread after the configured latency, failing with a network error at the failure
/// rate and otherwise filling at the fill rate. A shown interstitial offers its close control
/// once its countdown has run out; a rewarded ad pays its reward only when the player closes it
/// after the countdown has run out, and nothing when closed early. Every notice is reported
/// from the worker thread, as a real SDK does.
///
/// Drawing is the presenter's (HeadlessAdPresenter until the UI installs one). Presenter calls
/// are made on the main thread: banners that loaded on the worker are put up at the next frame.
class LocalAdNetwork : public AdNetwork {
  public:
    LocalAdNetwork(LocalAdNetworkConfig config, uint64_t seed);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    /// Main thread. Null puts the headless presenter back.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    AdPresenter& presenter();
    const LocalAdNetworkConfig& config() const;

    void Attach(Reporter reporter) override;
    void Initialize(AdId id) override;
    void Load(const AdLoadOrder& order) override;
    bool CanShow(AdId id) override;
    void Show(AdId id) override;
    void Destroy(AdId id) override;
    void OnFrame(float unscaledDeltaSeconds) override;

  private:
    struct Core;
    std::shared_ptr<Core> m_core;
    std::thread m_worker;
};

}  // namespace platform
