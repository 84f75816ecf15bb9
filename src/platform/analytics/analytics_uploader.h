#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "platform/net/http_client.h"

namespace platform {

class AnalyticsOutbox;
struct OutboxBatch;

/// Where events are uploaded and how they are batched.
struct AnalyticsUploadSettings {
    /// The address batches are POSTed to (ClickHouse's HTTP interface with an INSERT ... FORMAT
    /// JSONEachRow query); empty: nothing is uploaded.
    std::string endpoint;
    size_t batchEvents = 200;
    size_t batchBytes = 128 * 1024;  // before compression
    double intervalSeconds = 20;     // the longest an event waits for a batch to fill
    size_t maxOutboxEvents = 20000;
    double retryMinSeconds = 2;  // the first wait after a failure; doubles up to the most
    double retryMaxSeconds = 300;
};

/// Sends the outbox's batches on a thread of its own, never on the game's: a batch when one is
/// full, when the interval has passed, or when asked (the end of a run). Each batch is one
/// gzip POST of JSON lines carrying its batch id; 2xx confirms it. A network error, time-out,
/// 5xx or anything else unexpected is retried with exponential backoff and jitter; a 4xx is
/// reported once and the batch set aside.
class AnalyticsUploader {
  public:
    struct Stats {
        uint64_t requests = 0;
        uint64_t batchesSent = 0;
        uint64_t eventsSent = 0;
        uint64_t bytesOnWire = 0;  // request bodies of the confirmed batches
        uint64_t failures = 0;
        uint64_t refused = 0;
    };

    AnalyticsUploader(AnalyticsOutbox& outbox, AnalyticsUploadSettings settings,
                      HttpLimits limits = {});
    /// Finish(0): stops at once, cancelling a transfer under way (its batch goes next time).
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    /// An event was appended; wakes the thread once a batch is full.
    void Notify();
    /// Sends what waits now, without waiting out a backoff's remaining time.
    void Flush();
    /// Sends what waits for at most `grace`, then stops. Called once, at the end of the game.
    void Finish(std::chrono::milliseconds grace);
    Stats stats() const;
    /// The current wait before the next attempt after failures (0 when none failed).
    double retryDelaySeconds() const;

    /// The row as it goes out: the stored object with its place, ids and the dropped count.
    static std::string OutgoingRow(const std::string& row, int64_t seq,
                                   const std::string& installId, const std::string& batchId,
                                   uint64_t dropped);

  private:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { Sent, Refused, Failed, Nothing };

    void Loop();
    bool ShouldSend(Clock::time_point now) const;
    Clock::time_point WakeTime(Clock::time_point now) const;
    Outcome SendOne();
    Outcome Deliver(const OutboxBatch& batch);
    void Retry(Clock::time_point now);

    AnalyticsOutbox& m_outbox;
    const AnalyticsUploadSettings m_settings;
    const HttpLimits m_limits;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    bool m_flush = false;
    bool m_finishing = false;
    bool m_finished = false;
    int m_failuresInRow = 0;
    double m_retryDelay = 0;
    Clock::time_point m_nextAttempt;
    Clock::time_point m_lastSend;
    Stats m_stats;
    std::mt19937 m_jitter;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace platform
