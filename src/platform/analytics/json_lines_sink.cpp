/*
 * Appends each event to a log file as one JSON line, opening the file at the first write and
 * moving it aside when the next line would pass the bound. m_bytes follows the file's size through
 * opens, writes and rotations. A stream failure sets m_failed, after which Write returns at once.
 */
#include "platform/analytics/json_lines_sink.h"

#include <nlohmann/json.hpp>

#include "platform/analytics/analytics_event.h"
#include "platform/core/log.h"
#include "platform/store/durable_sync.h"

namespace platform {

JsonLinesSink::JsonLinesSink(std::filesystem::path file, size_t maxBytes)
    : m_file(std::move(file)), m_maxBytes(maxBytes) {}

namespace {

nlohmann::ordered_json Params(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated key keeps its first place but takes the last value: a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& p : event.params)
        std::visit([&](const auto& v) { params[p.key] = v; }, p.value);
    return params;
}

std::string Dump(const nlohmann::ordered_json& json) {
    // Invalid UTF-8 becomes a replacement character; the default handler would throw.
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

void JsonLinesSink::Open() {
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    m_out.open(m_file, std::ios::app);
    const auto size = std::filesystem::file_size(m_file, ec);
    m_bytes = ec ? 0 : static_cast<size_t>(size);
}

void JsonLinesSink::Rotate() {
    m_out.close();
    std::error_code ec;
    std::filesystem::rename(m_file, m_file.string() + ".1", ec);
    // If the rename fails, the old lines are given up to keep the bound.
    if (ec) std::filesystem::remove(m_file, ec);
    Open();
}

void JsonLinesSink::Write(const AnalyticsEvent& event) {
    if (m_failed) return;
    if (!m_out.is_open()) Open();
    const std::string line = ToJson(event) + '\n';
    // With a bound of 100 and 90 bytes held, a 10-byte line stays and an 11-byte one rotates. An
    // empty file takes a line of any length.
    if (m_maxBytes > 0 && m_bytes > 0 && m_bytes + line.size() > m_maxBytes) Rotate();
    if (m_out) {
        m_out << line;
        m_out.flush();
        m_bytes += line.size();
        DurableSync::Request();
    }
    if (!m_out) {
        m_failed = true;
        Log::Warning("cannot write analytics to '" + m_file.string() + "'; events are dropped");
    }
}

}  // namespace platform
