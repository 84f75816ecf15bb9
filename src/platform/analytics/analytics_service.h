#pragma once

#include <memory>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/core/engine_module.h"

namespace platform {

class Engine;
class RecordingSink;

/// The analytics service of the running engine. Events reach the sink only while collection
/// is on (the default, until the consent gate switches it); with collection off nothing is
/// written anywhere. The default sink appends JSON lines to analytics.jsonl in the data dir
/// (none without a data dir). Reports never fail towards the caller.
class AnalyticsService : public EngineModule {
public:
    explicit AnalyticsService(Engine& engine);

    void LogEvent(const AnalyticsEvent& event);

    void SetAnalyticsCollectionEnabled(bool on) { m_collection = on; }
    bool analyticsCollectionEnabled() const { return m_collection; }
    /// Device statistics (model, memory) sent alongside events; kept as a switch only.
    void SetDeviceStatsEnabled(bool on) { m_deviceStats = on; }
    bool deviceStatsEnabled() const { return m_deviceStats; }
    /// Performance reporting (frame times); kept as a switch only.
    void SetPerformanceReportingEnabled(bool on) { m_performance = on; }
    bool performanceReportingEnabled() const { return m_performance; }

    /// Replaces the sink; null drops events.
    void SetSink(std::unique_ptr<AnalyticsSink> sink) { m_sink = std::move(sink); }
    AnalyticsSink* sink() const { return m_sink.get(); }
    /// Installs a fresh recording sink and returns it (tests).
    RecordingSink& UseRecordingSink();

private:
    std::unique_ptr<AnalyticsSink> m_sink;
    bool m_collection = true;
    bool m_deviceStats = true;
    bool m_performance = true;
};

}  // namespace platform
