#pragma once

#include <vector>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_sink.h"

namespace platform {

/// Keeps every event it is given, in order (tests).
class RecordingSink : public AnalyticsSink {
  public:
    void Write(const AnalyticsEvent& event) override { m_events.push_back(event); }
    const std::vector<AnalyticsEvent>& events() const { return m_events; }
    void Clear() { m_events.clear(); }

  private:
    std::vector<AnalyticsEvent> m_events;
};

}  // namespace platform
