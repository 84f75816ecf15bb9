#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/analytics/analytics_sink.h"

namespace platform {

/// Appends each event to a file as one JSON object per line:
/// {"event":"level_start","standard":true,"params":{"level_name":"Dağ Yolu"}}
/// with the parameters in their order; integers and flags as JSON numbers and booleans,
/// floating-point values always with a decimal point. A file that cannot be written is
/// reported once and the events are dropped. With a bound, a file that would grow past it
/// becomes FILE.1 (replacing the one before) and a new file starts: the log then holds the
/// latest events in at most twice the bound.
class JsonLinesSink : public AnalyticsSink {
  public:
    /// `maxBytes` 0: no bound.
    explicit JsonLinesSink(std::filesystem::path file, size_t maxBytes = 0);
    void Write(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return m_file; }
    /// The line written for an event, without its line break.
    static std::string ToJson(const AnalyticsEvent& event);
    /// The "params" object of that line on its own.
    static std::string ParamsJson(const AnalyticsEvent& event);

  private:
    void Open();
    void Rotate();

    std::filesystem::path m_file;
    size_t m_maxBytes;
    size_t m_bytes = 0;  // in the file now
    std::ofstream m_out;
    bool m_failed = false;
};

}  // namespace platform
