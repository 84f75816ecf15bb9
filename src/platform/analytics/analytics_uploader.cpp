/*
 * Runs one worker thread that drains the outbox over HTTP, batch by batch. Callers set a flag or
 * just signal m_wake; Loop asks ShouldSend whether to send and WakeTime how long to sleep, sends
 * through SendOne and Deliver, and turns the outcome into a reset or, through Retry, a longer
 * wait. m_mutex guards the flags, timings and counters and is released around SendOne, so a
 * transfer does not hold up callers. Finish ends the thread, and the destructor goes through it
 * too.
 */
#include "platform/analytics/analytics_uploader.h"

#include <algorithm>
#include <cmath>

#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/gzip_encoding.h"
#include "platform/core/log.h"

namespace platform {

// m_thread is declared last in the class and so built last: Loop starts at once and needs the
// other members ready.
AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, AnalyticsUploadSettings settings,
                                     HttpLimits limits)
    : m_outbox(outbox),
      m_settings(std::move(settings)),
      m_limits(limits),
      m_nextAttempt(Clock::now()),
      m_lastSend(Clock::now()),
      m_jitter(std::random_device{}()),
      m_thread([this] { Loop(); }) {}

// After an earlier Finish the thread is already joined, and this call returns at the joinable
// check.
AnalyticsUploader::~AnalyticsUploader() {
    Finish(std::chrono::milliseconds(0));
}

void AnalyticsUploader::Notify() {
    // A smaller count sends no signal; those events are picked up by the thread's timed wait.
    if (m_outbox.waitingEvents() >= m_settings.batchEvents) m_wake.notify_one();
}

void AnalyticsUploader::Flush() {
    {
        std::lock_guard lock(m_mutex);
        m_flush = true;
    }
    m_wake.notify_one();
}

void AnalyticsUploader::Finish(std::chrono::milliseconds grace) {
    if (!m_thread.joinable()) return;
    {
        std::unique_lock lock(m_mutex);
        m_finishing = true;
        m_wake.notify_one();
        // Waiting releases the mutex, which Loop needs for its last sends; the predicate covers a
        // thread that finished before the wait began.
        m_done.wait_for(lock, grace, [this] { return m_finished; });
        m_stopping = true;  // also cancels a transfer under way
        m_wake.notify_one();
    }
    // The lock's scope has closed by now: Loop must retake the mutex to leave, so joining while
    // holding it would hang.
    m_thread.join();
    const Stats totals = stats();
    Log::Info("analytics upload: " + std::to_string(totals.eventsSent) + " events in " +
              std::to_string(totals.batchesSent) + " batches, " +
              std::to_string(totals.bytesOnWire) + " bytes sent, " +
              std::to_string(totals.failures) + " failed tries, " +
              std::to_string(m_outbox.waitingEvents()) + " waiting");
}

AnalyticsUploader::Stats AnalyticsUploader::stats() const {
    std::lock_guard lock(m_mutex);
    return m_stats;
}

double AnalyticsUploader::retryDelaySeconds() const {
    std::lock_guard lock(m_mutex);
    return m_retryDelay;
}

// For example the row {"a":1} with seq 7, install id x, batch id b and 0 dropped becomes
// {"a":1,"seq":7,"install_id":"x","event_id":"x-7","batch_id":"b","dropped":0}. The row needs at
// least one member, since the added text starts with a comma, and the ids go in unescaped, so they
// must hold nothing JSON would escape.
std::string AnalyticsUploader::OutgoingRow(const std::string& row, int64_t seq,
                                           const std::string& installId, const std::string& batchId,
                                           uint64_t dropped) {
    // The stored row is a JSON object; its place and ids go in before the closing brace.
    std::string out = row.substr(0, row.rfind('}'));
    out += ",\"seq\":" + std::to_string(seq) + ",\"install_id\":\"" + installId +
           "\",\"event_id\":\"" + installId + "-" + std::to_string(seq) + "\",\"batch_id\":\"" +
           batchId + "\",\"dropped\":" + std::to_string(dropped) + "}";
    return out;
}

// Called with m_mutex held. The order of the tests sets the priorities: finishing overrides a
// backoff, and a backoff overrides a flush, a full batch and the interval.
bool AnalyticsUploader::ShouldSend(Clock::time_point now) const {
    if (m_outbox.waitingEvents() == 0) return false;
    if (m_finishing) return true;
    if (now < m_nextAttempt) return false;  // backing off holds even against a flush
    const auto interval = std::chrono::duration<double>(m_settings.intervalSeconds);
    return m_flush || m_outbox.waitingEvents() >= m_settings.batchEvents ||
           now - m_lastSend >= interval;
}

// With a 20 s interval and the last send 12 s ago the thread sleeps 8 s; if that send was 25 s ago
// and the outbox is empty, it sleeps a full 20 s rather than spinning on a time already past.
AnalyticsUploader::Clock::time_point AnalyticsUploader::WakeTime(Clock::time_point now) const {
    if (now < m_nextAttempt) return m_nextAttempt;
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(m_settings.intervalSeconds));
    // Nothing waits, or the batch is not due yet: an append that fills one wakes the thread.
    const auto due = m_lastSend + interval;
    return due > now ? due : now + interval;
}

void AnalyticsUploader::Loop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        const auto now = Clock::now();
        if (!ShouldSend(now)) {
            if (m_finishing) break;  // nothing left that can go
            m_wake.wait_until(lock, WakeTime(now));
            continue;
        }
        // Cleared before the send, so a Flush arriving during the transfer still counts on the
        // next pass.
        m_flush = false;
        lock.unlock();
        const Outcome outcome = SendOne();
        lock.lock();
        if (outcome == Outcome::Failed) {
            Retry(Clock::now());
            // One failed try ends the final upload, as there is no time to sit out a backoff.
            if (m_finishing) break;
        } else {
            // A refused batch resets the backoff too: it has been set aside, so the next one need
            // not wait.
            m_failuresInRow = 0;
            m_retryDelay = 0;
            m_lastSend = Clock::now();
        }
    }
    m_finished = true;
    m_done.notify_all();
}

// Called with m_mutex held. With the default settings the first failure gives a base of 2 s and a
// wait of 1 to 2 s, the fifth a base of 32 s, and the ninth would give 512 s but is capped at 300,
// so it waits 150 to 300 s. The exponent stops at 30 however long the failures go on.
void AnalyticsUploader::Retry(Clock::time_point now) {
    ++m_failuresInRow;
    const double base =
        std::min(m_settings.retryMaxSeconds,
                 m_settings.retryMinSeconds * std::pow(2.0, std::min(m_failuresInRow - 1, 30)));
    // Jitter spreads the retries of many players who lost the network at the same moment.
    m_retryDelay = std::uniform_real_distribution<double>(0.5, 1.0)(m_jitter) * base;
    m_nextAttempt = now + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(m_retryDelay));
    ++m_stats.failures;
}

AnalyticsUploader::Outcome AnalyticsUploader::SendOne() {
    // An exception leaving the thread's function would end the program, so it becomes a failed try
    // and is retried like a network error.
    try {
        const OutboxBatch batch = m_outbox.TakeBatch(m_settings.batchEvents, m_settings.batchBytes);
        return batch.empty() ? Outcome::Nothing : Deliver(batch);
    } catch (const std::exception& e) {
        Log::Info(std::string("analytics upload: ") + e.what());
        return Outcome::Failed;
    }
}

AnalyticsUploader::Outcome AnalyticsUploader::Deliver(const OutboxBatch& batch) {
    std::string lines;
    // Read once, so the rows of one batch all carry the same count.
    const uint64_t dropped = m_outbox.droppedEvents();
    for (size_t i = 0; i < batch.rows.size(); ++i)
        lines +=
            OutgoingRow(batch.rows[i], batch.seqs[i], m_outbox.installId(), batch.id, dropped) +
            "\n";
    HttpCall call{m_settings.endpoint,
                  true,
                  {},
                  {"Content-Type: application/x-ndjson", "X-Batch-Id: " + batch.id}};
    if (auto compressed = GzipEncoding::Compress(lines)) {
        call.body = std::move(*compressed);
        call.headers.push_back("Content-Encoding: gzip");
    } else {
        call.body = std::move(lines);
    }
    const HttpResult result = HttpClient::Send(call, m_limits, &m_stopping);
    std::lock_guard lock(m_mutex);
    ++m_stats.requests;
    if (result.ok) {
        m_outbox.Confirm(batch);
        ++m_stats.batchesSent;
        m_stats.eventsSent += batch.rows.size();
        m_stats.bytesOnWire += call.body.size();
        return Outcome::Sent;
    }
    if (result.status >= 400 && result.status < 500) {
        // Sending it again would be refused again: say so once and keep it out of the way.
        Log::Warning("analytics batch " + batch.id + " of " + std::to_string(batch.rows.size()) +
                     " events refused and set aside: " + result.error);
        m_outbox.SetAside(batch);
        ++m_stats.refused;
        return Outcome::Refused;
    }
    // Retry raises the counter only after this returns, so zero means the first failure in a row;
    // later ones are not logged here.
    if (m_failuresInRow == 0) Log::Info("analytics upload failed, retrying later: " + result.error);
    return Outcome::Failed;
}

}  // namespace platform
