#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/analytics/upload_machine.h"
#include "platform/net/http_client.h"

namespace platform {

class AnalyticsOutbox;

/// Drives the upload machine, never on the game's path: either a thread of its own that sends
/// and waits for each answer, or the frame, which starts a transfer through the engine's HTTP
/// client and looks in on it at the next frames without ever waiting (a browser has no threads).
/// One transfer is out at a time either way.
class AnalyticsUploader {
  public:
    enum class Drive {
        WorkerThread,  ///< a thread of its own, blocking on each transfer
        Frame,         ///< OnFrame, with transfers completed on the main loop
    };
#ifdef DORVELA_NO_THREADS
    static constexpr Drive kDefaultDrive = Drive::Frame;
#else
    static constexpr Drive kDefaultDrive = Drive::WorkerThread;
#endif
    using Stats = UploadMachine::Stats;

    /// Drive::Frame needs `http`, the client its transfers go through.
    AnalyticsUploader(AnalyticsOutbox& outbox, AnalyticsUploadSettings settings,
                      HttpLimits limits = {}, Drive drive = kDefaultDrive,
                      HttpClient* http = nullptr);
    /// Finish(0): stops at once, cancelling a transfer under way (its batch goes next time).
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// An event was appended; wakes the thread once a batch is full.
    void Notify();
    /// Sends what waits now, without waiting for a full batch or the interval.
    void Flush();
    /// The frame drive's turn: takes the answer of the transfer under way, if it has come, and
    /// starts the next one that is due. Does nothing for the thread drive.
    void OnFrame();
    /// The page is being hidden or closed: what waits goes at once, on a transfer that outlives
    /// the page. Its batch leaves the outbox only if the answer is heard (else it goes again at
    /// the next visit). True when a batch is ready but waits for its cut to be stored for good:
    /// the page should ask again a moment later.
    bool SendNow();
    /// The end of the game: the thread sends what waits for at most `grace`, then stops; the
    /// frame drive starts what it can at once, as SendNow. Called once.
    void Finish(std::chrono::milliseconds grace);

    Stats stats() const;
    /// The current wait before the next attempt after failures (0 when none failed).
    double retryDelaySeconds() const;
    Drive drive() const {
        return m_drive;
    }

  private:
    using Clock = UploadMachine::Clock;
    void Loop();
    void Start(HttpCall call);
    void LogTotals();

    AnalyticsOutbox& m_outbox;
    const HttpLimits m_limits;
    const Drive m_drive;
    HttpClient* m_http;
    mutable std::mutex m_mutex;
    UploadMachine m_machine;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_totalsLogged = false;
    std::shared_ptr<HttpRequest> m_transfer;  // the frame drive's transfer under way
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace platform
