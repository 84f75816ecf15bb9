#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "platform/ads/ad_network.h"
#include "platform/ads/ads_config.h"

namespace platform {

class AdPresenter;

/// The built-in ad network: it serves our own house ads. A load completes after the configured
/// latency, failing with a network error at the failure rate and otherwise filling at the fill
/// rate. A shown interstitial offers its close control once its countdown has run out; a
/// rewarded ad pays its reward only when the player closes it after the countdown has run out,
/// and nothing when closed early. Each full-screen kind may carry a frequency cap: once that
/// many have been seen within its window, no ad of the kind can be shown (CanShow says no, and
/// a show request ends closed at once) until the oldest of them has aged out.
///
/// Its timers (load latency, the notices it reports) run on a worker thread of its own, and
/// every notice is reported from there, as a real SDK does; or, where there are no threads,
/// from the main loop's frame (OnFrame), late by up to a frame. Either way the reporter alone
/// hears of them, so game code learns of them through the main queue only.
///
/// Drawing is the presenter's (HeadlessAdPresenter until the UI installs one). Presenter calls
/// are made on the main thread: banners that loaded on the worker are put up at the next frame.
class LocalAdNetwork : public AdNetwork {
  public:
    /// Where the network's timers run.
    enum class Scheduling {
        WorkerThread,  ///< a thread of its own, as a real SDK's
        MainThread,    ///< the main loop's frame (OnFrame), for builds without threads
        /// The main loop's frame, and its clock is the frames' seconds handed to OnFrame
        /// instead of the wall clock: a headless game, whose time is simulated, sees latencies,
        /// lifetimes and frequency caps in its own time.
        FrameClock,
    };
#ifdef DORVELA_NO_THREADS
    static constexpr Scheduling kDefaultScheduling = Scheduling::MainThread;
#else
    static constexpr Scheduling kDefaultScheduling = Scheduling::WorkerThread;
#endif

    /// A build without threads runs on the main thread when `scheduling` asks for a worker.
    LocalAdNetwork(LocalAdNetworkConfig config, uint64_t seed,
                   Scheduling scheduling = kDefaultScheduling);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    /// Main thread. Null puts the headless presenter back.
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    AdPresenter& presenter();
    const LocalAdNetworkConfig& config() const;
    Scheduling scheduling() const {
        return m_scheduling;
    }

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
    Scheduling m_scheduling;
    std::thread m_worker;  // with Scheduling::WorkerThread
};

}  // namespace platform
