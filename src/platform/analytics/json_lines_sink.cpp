/*
 * Turns events into JSON text and appends them to a file, one line each. Write opens the file on
 * the first event and latches m_failed on the first error, after which it does nothing. ToJson and
 * ParamsJson share the same helpers, so the parameters read the same in both.
 */
#include "platform/analytics/json_lines_sink.h"

#include <nlohmann/json.hpp>

#include "platform/analytics/analytics_event.h"
#include "platform/core/log.h"

namespace platform {

JsonLinesSink::JsonLinesSink(std::filesystem::path file) : m_file(std::move(file)) {}

namespace {

// ordered_json keeps insertion order; a repeated key keeps its first place and takes the last
// value.
nlohmann::ordered_json Params(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : event.params)
        std::visit([&](const auto& v) { params[p.key] = v; }, p.value);
    return params;
}

// Indent -1 keeps the text on one line, and invalid UTF-8 is replaced instead of making dump
// throw.
std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string JsonLinesSink::ToJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["standard"] = event.standard;
    line["params"] = Params(event);
    return Dump(line);
}

std::string JsonLinesSink::ParamsJson(const AnalyticsEvent& event) {
    return Dump(Params(event));
}

void JsonLinesSink::Write(const AnalyticsEvent& event) {
    if (m_failed) return;
    if (!m_out.is_open()) {
        std::error_code ec;
        // The error code is ignored because a missing folder makes the open below fail, and that
        // is reported.
        std::filesystem::create_directories(m_file.parent_path(), ec);
        m_out.open(m_file, std::ios::app);
    }
    if (m_out) {
        m_out << ToJson(event) << '\n';
        // Flushing each line brings a write error to light in the check below.
        m_out.flush();
    }
    if (!m_out) {
        m_failed = true;
        Log::Warning("cannot write analytics to '" + m_file.string() + "'; events are dropped");
    }
}

}  // namespace platform
