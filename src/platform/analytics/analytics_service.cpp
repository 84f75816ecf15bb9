/*
 * Passes each logged event to a local sink and, once uploading has started, to an outbox sink too,
 * both behind one collection switch. Events logged before StartUpload succeeds reach only the
 * local sink.
 */
#include "platform/analytics/analytics_service.h"

#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/outbox_sink.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kPlatform = "web";
// The uploader needs a thread and a blocking transfer, which a browser page has not got.
constexpr bool kUploads = false;
#else
constexpr const char* kPlatform = "desktop";
constexpr bool kUploads = true;
#endif

// Exceptions stop here, so one sink failing neither reaches the caller nor keeps the event from
// the other sink.
void WriteTo(AnalyticsSink* sink, const AnalyticsEvent& event) {
    if (!sink) return;
    try {
        sink->Write(event);
    } catch (const std::exception& e) {
        Log::Warning("analytics event '" + event.name + "' dropped: " + e.what());
    }
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : m_dataDir(engine.options().dataDir) {
    if (!m_dataDir.empty()) m_sink = std::make_unique<JsonLinesSink>(m_dataDir / "analytics.jsonl");
}

AnalyticsService::~AnalyticsService() {
    if (m_upload) m_upload->Finish(std::chrono::seconds(2));
}

void AnalyticsService::LogEvent(const AnalyticsEvent& event) {
    if (!m_collection) return;
    WriteTo(m_sink.get(), event);
    WriteTo(m_upload.get(), event);
}

bool AnalyticsService::StartUpload(const AnalyticsUploadSettings& settings) {
    if (m_upload) return true;
    if (settings.endpoint.empty() || m_dataDir.empty() || !kUploads) return false;
    try {
        // The random id is new for each start, unlike the install id kept in the outbox file.
        OutboxSink::Context context{AnalyticsOutbox::NewRandomId(), DORVELA_VERSION, kPlatform};
        // Assigned only once the sink is built, so after a failure m_upload stays null and a later
        // call tries again.
        m_upload = std::make_unique<OutboxSink>(m_dataDir / "analytics_outbox.db", settings,
                                                std::move(context));
        return true;
    } catch (const std::exception& e) {
        Log::Warning(std::string("analytics are not uploaded: ") + e.what());
        return false;
    }
}

void AnalyticsService::FlushUpload() {
    if (m_upload) m_upload->Flush();
}

RecordingSink& AnalyticsService::UseRecordingSink() {
    auto recording = std::make_unique<RecordingSink>();
    // Taken before the move; the object itself stays put, so the reference holds until the sink is
    // replaced.
    RecordingSink& ref = *recording;
    m_sink = std::move(recording);
    return ref;
}

}  // namespace platform
