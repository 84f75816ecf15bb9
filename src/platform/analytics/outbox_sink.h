#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/analytics/analytics_outbox.h"
#include "platform/analytics/analytics_sink.h"
#include "platform/analytics/analytics_uploader.h"

namespace platform {

/// Puts each event in the outbox as the row the analytics store takes (ClickHouse
/// JSONEachRow: UTC time, names, the session and build, the common parameters as columns of
/// their own and all of them as JSON text), and has the uploader send them.
class OutboxSink : public AnalyticsSink {
  public:
    /// What every row carries besides the event.
    struct Context {
        std::string sessionId;
        std::string gameVersion;
        std::string platform;  // desktop or web
    };

    /// Throws std::runtime_error when the outbox file cannot be opened. A frame drive sends
    /// through `http`.
    OutboxSink(const std::filesystem::path& file, const AnalyticsUploadSettings& settings,
               Context context, AnalyticsUploader::Drive drive = AnalyticsUploader::kDefaultDrive,
               HttpClient* http = nullptr);

    void Write(const AnalyticsEvent& event) override;
    /// The end of a run: send what waits.
    void Flush() { m_uploader->Flush(); }
    /// The frame drive's turn (AnalyticsUploader::OnFrame).
    void OnFrame() { m_uploader->OnFrame(); }
    /// The game is going out of sight: what waits goes now.
    bool SendNow() { return m_uploader->SendNow(); }
    /// The end of the game: a last upload of at most `grace`.
    void Finish(std::chrono::milliseconds grace) { m_uploader->Finish(grace); }

    AnalyticsOutbox& outbox() { return *m_outbox; }
    AnalyticsUploader& uploader() { return *m_uploader; }
    const Context& context() const { return m_context; }

    /// The stored row of an event reported at `time`.
    static std::string Row(const AnalyticsEvent& event, const Context& context, std::time_t time);

  private:
    Context m_context;
    std::unique_ptr<AnalyticsOutbox> m_outbox;
    std::unique_ptr<AnalyticsUploader> m_uploader;
    bool m_warned = false;
};

}  // namespace platform
