/*
 * Limits impressions over a sliding window by dropping expired times from the front of a queue
 * before counting or adding.
 */
#include "platform/ads/frequency_cap.h"

namespace platform {

// With a 60-second window, an impression at 10 stops counting at exactly 70.
void FrequencyCap::Forget(double now) {
    while (!m_shown.empty() && now - m_shown.front() >= m_spec.windowSeconds) m_shown.pop_front();
}

bool FrequencyCap::Allows(double now) {
    if (!m_spec.IsSet()) return true;
    Forget(now);
    return static_cast<int>(m_shown.size()) < m_spec.impressions;
}

void FrequencyCap::Record(double now) {
    if (!m_spec.IsSet()) return;
    Forget(now);
    m_shown.push_back(now);
}

}  // namespace platform
