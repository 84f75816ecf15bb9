#include "platform/analytics/upload_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/analytics/gzip_encoding.h"
#include "platform/analytics/store_answer.h"
#include "platform/core/log.h"

namespace platform {

namespace {

UploadMachine::Clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<UploadMachine::Clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace

UploadMachine::UploadMachine(AnalyticsOutbox& outbox, AnalyticsUploadSettings settings,
                             Clock::time_point now, uint64_t jitterSeed)
    : m_outbox(outbox),
      m_settings(std::move(settings)),
      m_nextAttempt(now),
      m_lastSend(now),
      m_jitter(jitterSeed) {}

bool UploadMachine::Due(Clock::time_point now) const {
    if (m_finishing) return !m_finishFailed;
    if (now < m_nextAttempt) return false;  // a wait after a failure holds even against a flush
    // A batch already cut (the halves of a refused one, one left from the last start) goes on
    // without waiting to fill.
    return m_flush || m_outbox.underWayEvents() > 0 ||
           m_outbox.waitingEvents() >= m_settings.batchEvents ||
           now - m_lastSend >= Seconds(m_settings.intervalSeconds);
}

std::optional<HttpCall> UploadMachine::Next(Clock::time_point now) {
    m_awaitingDurableCut = false;
    if (m_inFlight || m_outbox.waitingEvents() == 0 || !Due(now)) return std::nullopt;
    m_batch = m_outbox.TakeBatch(m_settings.batchEvents, m_settings.batchBytes);
    if (m_batch.empty()) return std::nullopt;
    // A batch goes out only once its cut is sure to outlive the page: a page closed before
    // that would cut it again, perhaps with other events, and the store would take both.
    m_awaitingDurableCut = !m_outbox.CutIsDurable();
    if (m_awaitingDurableCut) return std::nullopt;
    m_flush = false;
    m_inFlight = true;
    ++m_stats.requests;
    return CallFor(m_batch);
}

HttpCall UploadMachine::CallFor(const OutboxBatch& batch) {
    HttpCall call{m_settings.endpoint,
                  true,
                  {},
                  {"Content-Type: application/x-ndjson", "X-Batch-Id: " + batch.id}};
    std::string body = batch.Body();
    if (auto compressed = GzipEncoding::Compress(body)) {
        call.body = std::move(*compressed);
        call.headers.push_back("Content-Encoding: gzip");
    } else {
        call.body = std::move(body);
    }
    m_bodyBytes = call.body.size();
    return call;
}

void UploadMachine::Answered(const HttpResult& result, Clock::time_point now,
                             std::time_t wallClock) {
    if (!m_inFlight) return;
    m_inFlight = false;
    const StoreAnswer answer = StoreAnswer::Of(result, wallClock);
    switch (answer.kind) {
        case StoreAnswer::Kind::Delivered:
            Delivered();
            m_lastSend = now;
            break;
        case StoreAnswer::Kind::Refused:
            Refused(answer, now);
            break;
        case StoreAnswer::Kind::Misconfigured:
            Misconfigured(answer, now);
            break;
        case StoreAnswer::Kind::Retry:
            Failed(answer, now);
            break;
    }
    m_batch = {};
}

void UploadMachine::Abandoned() {
    m_inFlight = false;
    m_batch = {};
}

void UploadMachine::Delivered() {
    m_outbox.Confirm(m_batch);
    ++m_stats.batchesSent;
    m_stats.eventsSent += m_batch.size();
    m_stats.bytesOnWire += m_bodyBytes;
    if (m_failuresInRow > 0 || m_misconfiguredSaid) Log::Info("analytics upload works again");
    m_failuresInRow = 0;
    m_retryDelay = 0;
    m_misconfiguredSaid = false;
}

void UploadMachine::Refused(const StoreAnswer& answer, Clock::time_point now) {
    m_failuresInRow = 0;
    m_retryDelay = 0;
    if (m_batch.size() > 1) {
        // Halves until the refused rows are alone; the rest of the batch goes on meanwhile.
        m_outbox.Split(m_batch);
        ++m_stats.splits;
        return;
    }
    // Only the store itself is trusted to refuse one event: a proxy that refuses a single small
    // row is set up wrong, and setting every event aside would lose them all.
    if (!answer.fromStore) {
        Misconfigured(answer, now);
        return;
    }
    if (m_stats.setAside == 0)
        Log::Warning("analytics event " + m_batch.id + " refused by the store, set aside (" +
                     answer.reason + ")");
    m_outbox.SetAside(m_batch);
    ++m_stats.setAside;
    m_flush = true;
}

void UploadMachine::Misconfigured(const StoreAnswer& answer, Clock::time_point now) {
    if (!m_misconfiguredSaid)
        Log::Warning("analytics store refuses every batch until it is set up right (" +
                     answer.reason + "); events are kept and tried again every " +
                     std::to_string(static_cast<int>(m_settings.retryMaxSeconds)) + " s");
    m_misconfiguredSaid = true;
    ++m_stats.failures;
    if (m_finishing) m_finishFailed = true;
    WaitBefore(m_settings.retryMaxSeconds, now);
}

void UploadMachine::Failed(const StoreAnswer& answer, Clock::time_point now) {
    if (m_failuresInRow == 0)
        Log::Info("analytics upload failed, retrying later: " + answer.reason);
    ++m_failuresInRow;
    ++m_stats.failures;
    if (m_finishing) m_finishFailed = true;
    const double base =
        std::min(m_settings.retryMaxSeconds,
                 m_settings.retryMinSeconds * std::pow(2.0, std::min(m_failuresInRow - 1, 30)));
    // Jitter spreads the retries of many players who lost the network at the same moment.
    const double backoff = std::uniform_real_distribution<double>(0.5, 1.0)(m_jitter) * base;
    WaitBefore(std::max(backoff, std::min(answer.retryAfterSeconds, m_settings.retryMaxSeconds)),
               now);
}

void UploadMachine::WaitBefore(double seconds, Clock::time_point now) {
    m_retryDelay = seconds;
    m_nextAttempt = now + Seconds(seconds);
}

bool UploadMachine::finished() const {
    return m_finishing && !m_inFlight && (m_finishFailed || m_outbox.waitingEvents() == 0);
}

UploadMachine::Clock::time_point UploadMachine::WakeTime(Clock::time_point now) const {
    if (now < m_nextAttempt) return m_nextAttempt;
    const auto interval = Seconds(m_settings.intervalSeconds);
    // Nothing waits, or the batch is not due yet: an append that fills one wakes the driver.
    const auto due = m_lastSend + interval;
    return due > now ? due : now + interval;
}

}  // namespace platform
