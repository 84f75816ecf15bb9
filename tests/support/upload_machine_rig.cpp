/*
 * Drives an upload machine step by step on a clock that moves only when Advance is called. Pump
 * sends the calls the machine offers at the current time and gives it each answer, and Drain
 * alternates the two until the outbox has no waiting events.
 */
#include "support/upload_machine_rig.h"

#include <ctime>

#include "platform/net/http_client.h"

namespace {

platform::AnalyticsUploadSettings RigSettings(const std::string& endpoint) {
    platform::AnalyticsUploadSettings settings;
    settings.endpoint = endpoint;
    settings.batchEvents = UploadMachineRig::kBatch;
    settings.intervalSeconds = 1;
    settings.retryMinSeconds = UploadMachineRig::kRetryMin;
    settings.retryMaxSeconds = UploadMachineRig::kRetryMax;
    return settings;
}

}  // namespace

UploadMachineRig::UploadMachineRig(const std::string& endpoint)
    : m_outbox(m_dir.path() / "outbox.db", 1000),
      m_machine(m_outbox, RigSettings(endpoint), m_now, 7) {}

int UploadMachineRig::Pump() {
    platform::HttpLimits limits;
    limits.totalTimeoutMs = 1000;
    limits.lowSpeedSeconds = 1;
    int calls = 0;
    while (auto call = m_machine.Next(m_now)) {
        m_machine.Answered(platform::HttpClient::Send(*call, limits), m_now, std::time(nullptr));
        ++calls;
    }
    return calls;
}

void UploadMachineRig::Advance(double seconds) {
    m_now += std::chrono::duration_cast<platform::UploadMachine::Clock::duration>(
        std::chrono::duration<double>(seconds));
}

// Each round moves the clock by 60 s, the longest retry wait in RigSettings and well over its 1 s
// interval.
void UploadMachineRig::Drain(int rounds) {
    for (int round = 0; round < rounds && m_outbox.waitingEvents() > 0; ++round) {
        Advance(kRetryMax);
        Pump();
    }
}
