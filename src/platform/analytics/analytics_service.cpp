#include "platform/analytics/analytics_service.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/core/main_loop.h"
#endif

#include "platform/analytics/json_lines_sink.h"
#include "platform/analytics/outbox_sink.h"
#include "platform/analytics/recording_sink.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/http_client.h"

#ifdef __EMSCRIPTEN__
// A hidden page gets no frames, so the page's own events tell the service it is going; a batch
// cut just then goes once the storage script has stored it (its timers still run, slowly).
// clang-format off
EM_JS(void, dorvela_watch_page_hiding, (), {
    if (typeof document === "undefined") return;
    const hidden = (tries) => {
        if (Module._dorvela_analytics_page_hidden() && tries < 8) setTimeout(() => hidden(tries + 1), 250);
    };
    document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") hidden(0); });
    window.addEventListener("pagehide", () => hidden(0));
});
// clang-format on
#endif

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
constexpr const char* kPlatform = "web";
constexpr size_t kLogBytes = AnalyticsService::kWebLogBytes;
#else
constexpr const char* kPlatform = "desktop";
constexpr size_t kLogBytes = 0;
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

// The HTTP client is made first so that it goes after this service: a last upload at the end
// still has it.
AnalyticsService::AnalyticsService(Engine& engine)
    : m_http(engine.Module<HttpClient>()), m_dataDir(engine.options().dataDir) {
    if (!m_dataDir.empty())
        m_sink = std::make_unique<JsonLinesSink>(m_dataDir / "analytics.jsonl", kLogBytes);
}

AnalyticsService::~AnalyticsService() {
    if (m_upload) m_upload->Finish(std::chrono::seconds(2));
}

void AnalyticsService::LogEvent(const AnalyticsEvent& event) {
    if (!m_collection) return;
    WriteTo(m_sink.get(), event);
    WriteTo(m_upload.get(), event);
}

bool AnalyticsService::StartUpload(const AnalyticsUploadSettings& settings,
                                   AnalyticsUploader::Drive drive) {
    if (m_upload) return true;
    if (settings.endpoint.empty() || m_dataDir.empty()) return false;
    try {
        OutboxSink::Context context{AnalyticsOutbox::NewRandomId(), DORVELA_VERSION, kPlatform};
        m_upload = std::make_unique<OutboxSink>(m_dataDir / "analytics_outbox.db", settings,
                                                std::move(context), drive, &m_http);
    } catch (const std::exception& e) {
        Log::Warning(std::string("analytics are not uploaded: ") + e.what());
        return false;
    }
#ifdef __EMSCRIPTEN__
    dorvela_watch_page_hiding();
#endif
    return true;
}

void AnalyticsService::FlushUpload() {
    if (m_upload) m_upload->Flush();
}

bool AnalyticsService::SendUploadNow() {
    return m_upload && m_upload->SendNow();
}

void AnalyticsService::OnFrameStart() {
    if (m_upload) m_upload->OnFrame();
}

void AnalyticsService::OnApplicationPause(bool paused) {
    if (paused) SendUploadNow();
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

#ifdef __EMSCRIPTEN__
// True when the page should call again shortly (the batch waits for the browser's storage).
extern "C" EMSCRIPTEN_KEEPALIVE int dorvela_analytics_page_hidden() {
    platform::Engine* engine = platform::MainLoop::Running();
    auto* analytics = engine ? engine->FindModule<platform::AnalyticsService>() : nullptr;
    return analytics && analytics->SendUploadNow() ? 1 : 0;
}
#endif
