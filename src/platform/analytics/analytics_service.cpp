#include "platform/analytics/analytics_service.h"

#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

AnalyticsService::AnalyticsService(Engine& engine) {
    const auto& dataDir = engine.options().dataDir;
    if (!dataDir.empty()) m_sink = std::make_unique<JsonLinesSink>(dataDir / "analytics.jsonl");
}

void AnalyticsService::LogEvent(const AnalyticsEvent& event) {
    if (!m_collection || !m_sink) return;
    try {
        m_sink->Write(event);
    } catch (const std::exception& e) {
        Log::Warning("analytics event '" + event.name + "' dropped: " + e.what());
    }
}

RecordingSink& AnalyticsService::UseRecordingSink() {
    auto recording = std::make_unique<RecordingSink>();
    RecordingSink& ref = *recording;
    m_sink = std::move(recording);
    return ref;
}

}  // namespace platform
