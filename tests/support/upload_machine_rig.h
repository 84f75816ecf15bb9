#pragma once

#include <string>

#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/upload_machine.h"
#include "support/engine_fixture.h"

/// An upload machine, its outbox in a temporary folder and a store at `endpoint`, on a clock of
/// the test's own: calls go out, one after the other, only when the test pumps.
class UploadMachineRig {
  public:
    static constexpr double kRetryMin = 2;
    static constexpr double kRetryMax = 60;
    static constexpr size_t kBatch = 5;

    explicit UploadMachineRig(const std::string& endpoint);

    platform::AnalyticsOutbox& outbox() { return m_outbox; }
    platform::UploadMachine& machine() { return m_machine; }
    /// Sends every call due now, each answered before the next; how many went.
    int Pump();
    void Advance(double seconds);
    /// Advances past every wait and pumps until nothing waits (or `rounds` are spent).
    void Drain(int rounds = 40);

  private:
    TempDir m_dir;
    platform::UploadMachine::Clock::time_point m_now{};
    platform::AnalyticsOutbox m_outbox;
    platform::UploadMachine m_machine;
};
