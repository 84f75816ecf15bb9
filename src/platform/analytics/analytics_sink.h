#pragma once

namespace platform {

struct AnalyticsEvent;

/// Where collected events go. Called on the main thread only.
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};

}  // namespace platform
