/*
 * Turns an analytics event into one line of JSON, appends it to the outbox and then notifies the
 * uploader that shares that outbox. Write stamps the event with the current time and has Row build
 * the text from its arguments alone. The uploader hears of an event only after its append
 * succeeded.
 */
#include "platform/analytics/outbox_sink.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/analytics/analytics_event.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/core/log.h"

namespace platform {

namespace {

// The text carries no zone mark: time 0 becomes "1970-01-01 00:00:00".
std::string UtcText(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// The parameters the store keeps in columns of their own, under the column's name.
void PutCommonColumns(nlohmann::ordered_json& row, const AnalyticsEvent& event) {
    // Order matters where two keys share a column: an event with both map and level_name keeps the
    // value of map.
    static const std::pair<const char*, const char*> kColumns[] = {
        {"map", "map"},
        {"level_name", "map"},
        {"car", "car"},
        {"distance", "distance"},
        {"amount", "amount"},
        {"price", "price"},
        {"transaction_context", "transaction"},
    };
    for (const auto& [key, column] : kColumns) {
        const AnalyticsParam* param = event.Find(key);
        if (!param || row.contains(column)) continue;
        if (const auto* text = std::get_if<std::string>(&param->value)) row[column] = *text;
        if (const auto* whole = std::get_if<int32_t>(&param->value)) row[column] = *whole;
        // Halves round away from zero, so 2.5 is stored as 3.
        if (const auto* number = std::get_if<double>(&param->value))
            row[column] = std::llround(*number);
    }
}

}  // namespace

// The uploader is built on *m_outbox, so m_outbox must stay declared before m_uploader; it is then
// also destroyed after it.
OutboxSink::OutboxSink(const std::filesystem::path& file, const AnalyticsUploadSettings& settings,
                       Context context, AnalyticsUploader::Drive drive, HttpClient* http)
    : m_context(std::move(context)),
      m_outbox(std::make_unique<AnalyticsOutbox>(file, settings.maxOutboxEvents)),
      m_uploader(
          std::make_unique<AnalyticsUploader>(*m_outbox, settings, HttpLimits{}, drive, http)) {}

std::string OutboxSink::Row(const AnalyticsEvent& event, const Context& context, std::time_t time) {
    nlohmann::ordered_json row;
    row["time"] = UtcText(time);
    row["event"] = event.name;
    row["standard"] = event.standard ? 1 : 0;
    row["session_id"] = context.sessionId;
    row["game_version"] = context.gameVersion;
    row["platform"] = context.platform;
    PutCommonColumns(row, event);
    row["params"] = JsonLinesSink::ParamsJson(event);
    // Invalid UTF-8 is replaced with U+FFFD; the default handler would throw.
    return row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void OutboxSink::Write(const AnalyticsEvent& event) {
    if (m_outbox->Append(Row(event, m_context, std::time(nullptr)))) {
        m_uploader->Notify();
    } else if (!m_warned) {
        // Never reset, so repeated failures log one warning per sink.
        m_warned = true;
        Log::Warning("cannot write the analytics outbox; events are not uploaded");
    }
}

}  // namespace platform
