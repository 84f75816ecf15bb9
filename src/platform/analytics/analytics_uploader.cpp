/*
 * Runs one upload machine under either of two drives: a worker thread that blocks on each
 * transfer, or the frame, which looks in on a transfer kept in m_transfer between calls. Both ask
 * the machine's Next for a call, send it and hand the result to Answered, or call Abandoned when
 * that throws or the thread is told to stop. The machine is advanced under m_mutex, which the
 * thread lets go while it sends.
 */
#include "platform/analytics/analytics_uploader.h"

#include <ctime>
#include <random>
#include <stdexcept>

#include "platform/analytics/analytics_outbox.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// A browser keeps a transfer going after its page has gone only for bodies up to 64 KiB.
constexpr size_t kKeepaliveBodyBytes = 60 * 1024;

}  // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsOutbox& outbox, AnalyticsUploadSettings settings,
                                     HttpLimits limits, Drive drive, HttpClient* http)
    : m_outbox(outbox),
      m_limits(limits),
      m_drive(drive),
      m_http(http),
      m_machine(outbox, std::move(settings), Clock::now(), std::random_device{}()) {
    if (m_drive == Drive::Frame && !m_http)
        throw std::invalid_argument("analytics uploads driven by the frame need an HTTP client");
    // Started in the body, so that Loop finds each member already built.
    if (m_drive == Drive::WorkerThread) m_thread = std::thread([this] { Loop(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    Finish(std::chrono::milliseconds(0));
}

void AnalyticsUploader::Notify() {
    if (m_drive == Drive::WorkerThread &&
        m_outbox.waitingEvents() >= m_machine.settings().batchEvents)
        m_wake.notify_one();
}

void AnalyticsUploader::Flush() {
    {
        std::lock_guard lock(m_mutex);
        m_machine.Flush();
    }
    m_wake.notify_one();
}

void AnalyticsUploader::Start(HttpCall call) {
    // The size has to be read before the call is moved away. The limit is 61440 bytes: a body of
    // 61440 gets keepalive, one of 61441 does not.
    call.keepalive = call.body.size() <= kKeepaliveBodyBytes;
    m_transfer = m_http->Call(std::move(call), m_limits);
}

void AnalyticsUploader::OnFrame() {
    if (m_drive != Drive::Frame) return;
    std::lock_guard lock(m_mutex);
    const auto now = Clock::now();
    try {
        if (m_transfer) {
            if (!m_transfer->isDone()) return;  // the frame never waits for it
            const HttpResult result = m_transfer->result();
            // Cleared before Answered, so that a throw there cannot make the next frame handle the
            // same result twice.
            m_transfer.reset();
            m_machine.Answered(result, now, std::time(nullptr));
        }
        if (auto call = m_machine.Next(now)) Start(std::move(*call));
    } catch (const std::exception& e) {
        // The outbox's file failed under it: the batch stays where it was and goes next time.
        m_machine.Abandoned();
        Log::Info(std::string("analytics upload: ") + e.what());
    }
}

bool AnalyticsUploader::SendNow() {
    if (m_drive == Drive::WorkerThread) {
        Flush();
        return false;
    }
    {
        // Scoped, because OnFrame locks the same non-recursive mutex and would deadlock if this
        // lock were still held.
        std::lock_guard lock(m_mutex);
        m_machine.Flush();
    }
    OnFrame();
    std::lock_guard lock(m_mutex);
    return !m_transfer && m_machine.awaitingDurableCut();
}

void AnalyticsUploader::Finish(std::chrono::milliseconds grace) {
    if (m_drive == Drive::Frame) {
        // The flag also marks an earlier Finish, so the one from the destructor starts no second
        // send.
        if (!m_totalsLogged) SendNow();
        LogTotals();
        return;
    }
    if (!m_thread.joinable()) return;
    {
        std::unique_lock lock(m_mutex);
        m_machine.Finish();
        m_wake.notify_one();
        // The wait gives up the mutex, which Loop needs to make progress, and ends early once
        // m_finished is set.
        m_done.wait_for(lock, grace, [this] { return m_finished; });
        m_stopping = true;  // also cancels a transfer under way
        m_wake.notify_one();
    }
    // Joined with the lock released: Loop has to take it again after a send before it can leave.
    m_thread.join();
    LogTotals();
}

void AnalyticsUploader::LogTotals() {
    if (m_totalsLogged) return;
    m_totalsLogged = true;
    // stats() locks m_mutex, so a caller must not hold it here.
    const Stats totals = stats();
    Log::Info("analytics upload: " + std::to_string(totals.eventsSent) + " events in " +
              std::to_string(totals.batchesSent) + " batches, " +
              std::to_string(totals.bytesOnWire) + " bytes sent, " +
              std::to_string(totals.failures) + " failed tries, " +
              std::to_string(totals.setAside) + " set aside, " +
              std::to_string(m_outbox.waitingEvents()) + " waiting");
}

AnalyticsUploader::Stats AnalyticsUploader::stats() const {
    std::lock_guard lock(m_mutex);
    return m_machine.stats();
}

double AnalyticsUploader::retryDelaySeconds() const {
    std::lock_guard lock(m_mutex);
    return m_machine.retryDelaySeconds();
}

void AnalyticsUploader::Loop() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping && !m_machine.finished()) {
        std::optional<HttpCall> call;
        try {
            call = m_machine.Next(Clock::now());
        } catch (const std::exception& e) {
            Log::Info(std::string("analytics upload: ") + e.what());
        }
        if (!call) {
            // An exception from Next also lands here, with no call. The end is tested again before
            // sleeping, in case Next has just reached it.
            if (m_machine.finished()) break;
            m_wake.wait_until(lock, m_machine.WakeTime(Clock::now()));
            continue;
        }
        lock.unlock();
        const HttpResult result = HttpClient::Send(*call, m_limits, &m_stopping);
        lock.lock();
        // Once stopping is set, even an answer that did arrive is not handed on.
        if (m_stopping) {
            m_machine.Abandoned();
            break;
        }
        try {
            m_machine.Answered(result, Clock::now(), std::time(nullptr));
        } catch (const std::exception& e) {
            m_machine.Abandoned();
            Log::Info(std::string("analytics upload: ") + e.what());
        }
    }
    m_finished = true;
    m_done.notify_all();
}

}  // namespace platform
