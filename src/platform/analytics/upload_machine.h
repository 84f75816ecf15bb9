#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/analytics/analytics_outbox.h"
#include "platform/net/http_client.h"

namespace platform {

struct StoreAnswer;

/// Where events are uploaded and how they are batched.
struct AnalyticsUploadSettings {
    /// The address batches are POSTed to (ClickHouse's HTTP interface with an INSERT ... FORMAT
    /// JSONEachRow query, or a proxy in front of it); empty: nothing is uploaded.
    std::string endpoint;
    size_t batchEvents = 200;
    size_t batchBytes = 128 * 1024;  // before compression
    double intervalSeconds = 20;     // the longest an event waits for a batch to fill
    size_t maxOutboxEvents = 20000;
    double retryMinSeconds = 2;  // the first wait after a failure; doubles up to the most
    double retryMaxSeconds = 300;
};

/// The upload of the outbox's batches as one machine, whoever drives it (a worker thread that
/// waits for each answer, or the frame that looks in on a transfer under way): cut a batch, send
/// it, read the answer, wait. Only the store's acknowledgement confirms a batch. No answer, a
/// time-out, 408, 425, 429 and 5xx are retried after a wait that doubles from retryMinSeconds
/// to retryMaxSeconds, with jitter, and never shorter than a Retry-After; a wrong address, user
/// or table (401, 403, 404) is said once and retried at the longest wait; a batch refused for
/// its rows (400, 413, a row the store cannot take) is split until those rows are found, which
/// are set aside while the rest goes on. Nothing stops the queue for good.
///
/// Not thread-safe: its driver calls it from one thread at a time.
class UploadMachine {
  public:
    using Clock = std::chrono::steady_clock;

    struct Stats {
        uint64_t requests = 0;
        uint64_t batchesSent = 0;
        uint64_t eventsSent = 0;
        uint64_t bytesOnWire = 0;  // request bodies of the confirmed batches
        uint64_t failures = 0;     // answers that asked for a later try
        uint64_t splits = 0;
        uint64_t setAside = 0;  // events refused for good
    };

    UploadMachine(AnalyticsOutbox& outbox, AnalyticsUploadSettings settings, Clock::time_point now,
                  uint64_t jitterSeed);

    /// The call to make now, if one is due: none while one is out, while waiting after a
    /// failure, before a batch is full or the interval has passed, or while the batch just cut
    /// could still be lost (a browser's storage copies it after the frame).
    std::optional<HttpCall> Next(Clock::time_point now);
    /// The answer to the call Next gave.
    void Answered(const HttpResult& result, Clock::time_point now, std::time_t wallClock);
    /// The call Next gave will not be answered (its driver stopped it): sent again next time.
    void Abandoned();

    /// Sends what waits at the next chance, without waiting for a full batch or the interval.
    void Flush() { m_flush = true; }
    /// The game is closing: whatever waits goes at once, even during a wait after a failure,
    /// until one call fails.
    void Finish() { m_finishing = true; }
    /// True once finishing has nothing more it may send.
    bool finished() const;
    /// When Next may next have a call, at the latest (a thread sleeps until then; an append
    /// that fills a batch wakes it earlier).
    Clock::time_point WakeTime(Clock::time_point now) const;
    bool inFlight() const { return m_inFlight; }
    /// True when the latest Next had a batch ready that waited only for its cut to last.
    bool awaitingDurableCut() const { return m_awaitingDurableCut; }
    /// The wait after the latest failure, in seconds (0 after a success).
    double retryDelaySeconds() const { return m_retryDelay; }
    const Stats& stats() const { return m_stats; }
    const AnalyticsUploadSettings& settings() const { return m_settings; }

  private:
    bool Due(Clock::time_point now) const;
    HttpCall CallFor(const OutboxBatch& batch);
    void Delivered();
    void Refused(const StoreAnswer& answer, Clock::time_point now);
    void Misconfigured(const StoreAnswer& answer, Clock::time_point now);
    void Failed(const StoreAnswer& answer, Clock::time_point now);
    void WaitBefore(double seconds, Clock::time_point now);

    AnalyticsOutbox& m_outbox;
    const AnalyticsUploadSettings m_settings;
    OutboxBatch m_batch;  // the batch of the call out, if any
    size_t m_bodyBytes = 0;
    bool m_inFlight = false;
    bool m_flush = false;
    bool m_finishing = false;
    bool m_finishFailed = false;
    bool m_misconfiguredSaid = false;
    bool m_awaitingDurableCut = false;
    int m_failuresInRow = 0;
    double m_retryDelay = 0;
    Clock::time_point m_nextAttempt;
    Clock::time_point m_lastSend;
    Stats m_stats;
    std::mt19937_64 m_jitter;
};

}  // namespace platform
