#pragma once

#include <filesystem>
#include <memory>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/analytics/analytics_uploader.h"
#include "platform/core/engine_module.h"

namespace platform {

class Engine;
class HttpClient;
class OutboxSink;
class RecordingSink;

/// The analytics service of the running engine. Events reach the sink only while collection
/// is on (the default, until the consent gate switches it); with collection off nothing is
/// written anywhere. The default sink appends JSON lines to analytics.jsonl in the data dir
/// (none without a data dir; in a browser at most two files of kWebLogBytes). Once StartUpload
/// has been called (after consent), every collected event also goes to the outbox in the data
/// dir and on to the endpoint, from a thread of its own or, in a browser, from the frame.
/// Reports never fail towards the caller.
class AnalyticsService : public EngineModule {
  public:
    /// A browser's local log: the outbox is the record there, and storage is small.
    static constexpr size_t kWebLogBytes = 128 * 1024;

    explicit AnalyticsService(Engine& engine);
    /// Gives a last upload up to two seconds.
    ~AnalyticsService() override;

    /// Starts the outbox and its uploader; false (and nothing started) without an endpoint,
    /// without a data dir, or when the outbox cannot be opened (or another running game holds
    /// it). A second call changes nothing. `drive` is for tests: the frame drive in a build
    /// with threads.
    bool StartUpload(const AnalyticsUploadSettings& settings,
                     AnalyticsUploader::Drive drive = AnalyticsUploader::kDefaultDrive);
    /// The end of a run: waiting events go now.
    void FlushUpload();
    /// The page is being hidden or closed: waiting events go now, on a transfer that outlives it.
    /// True when they wait a moment for the browser to store their batch (ask again then).
    bool SendUploadNow();

    void OnFrameStart() override;
    void OnApplicationPause(bool paused) override;
    /// The outbox and uploader, or null before StartUpload.
    OutboxSink* upload() const { return m_upload.get(); }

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
    HttpClient& m_http;
    std::filesystem::path m_dataDir;
    std::unique_ptr<AnalyticsSink> m_sink;
    std::unique_ptr<OutboxSink> m_upload;
    bool m_collection = true;
    bool m_deviceStats = true;
    bool m_performance = true;
};

}  // namespace platform
