#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/analytics/analytics_sink.h"

namespace platform {

/// Appends each event to a file as one JSON object per line:
/// {"event":"level_start","standard":true,"params":{"level_name":"Dağ Yolu"}}
/// with the parameters in their order; integers and flags as JSON numbers and booleans,
/// floating-point values always with a decimal point. A file that cannot be written is
/// reported once and the events are dropped.
class JsonLinesSink : public AnalyticsSink {
  public:
    explicit JsonLinesSink(std::filesystem::path file);
    void Write(const AnalyticsEvent& event) override;
    const std::filesystem::path& file() const { return m_file; }
    /// The line written for an event, without its line break.
    static std::string ToJson(const AnalyticsEvent& event);
    /// The "params" object of that line on its own.
    static std::string ParamsJson(const AnalyticsEvent& event);

  private:
    std::filesystem::path m_file;
    std::ofstream m_out;
    bool m_failed = false;
};

}  // namespace platform
