/*
 * Sorts log lines by searching them for the fragments of a fixed allow-list. Construction puts a
 * sink into platform::Log and keeps the former one, which destruction hands back. In between,
 * lines reach Record, which prints warnings and errors and tallies them under the mutex that the
 * getters also take.
 */
#include "log_watch.h"

#include <cstdio>
#include <cstdlib>

const std::vector<LogWatch::Allowed>& LogWatch::ExpectedLines() {
    static const std::vector<Allowed> lines = {
        {"catalogue download failed: ",
         "the soak machine has no network; the quit screen's list stays empty, as the game "
         "intends"},
        {"share: the screen could not be captured",
         "a headless run draws nothing, so there is no screenshot to share; the share is skipped"},
    };
    return lines;
}

const LogWatch::Allowed* LogWatch::Match(std::string_view line) {
    for (const Allowed& allowed : ExpectedLines())
        if (line.find(allowed.fragment) != std::string_view::npos) return &allowed;
    return nullptr;
}

LogWatch::LogWatch() {
    // The sink captures this, so the object must stay put until the destructor takes the sink out
    // again.
    m_previous = platform::Log::SetSink(
        [this](platform::LogLevel level, std::string_view line) { Record(level, line); });
}

LogWatch::~LogWatch() {
    platform::Log::SetSink(std::move(m_previous));
}

void LogWatch::Record(platform::LogLevel level, std::string_view line) {
    if (level == platform::LogLevel::Info) {
        if (std::getenv("MONKEY_INFO"))
            std::fprintf(stderr, "info: %.*s\n", static_cast<int>(line.size()), line.data());
        return;
    }
    // Matched before locking, since it reads just the constant list.
    const bool expected = Match(line) != nullptr;
    std::lock_guard lock(m_mutex);
    std::fprintf(stderr, "%s%.*s\n",
                 expected ? "expected: " : "UNEXPECTED: ", static_cast<int>(line.size()),
                 line.data());
    if (expected) {
        ++m_expected;
        return;
    }
    ++m_unexpected;
    // Counting goes on after kSamples lines are kept, so a flood of faults cannot grow the list.
    if (m_samples.size() < kSamples) m_samples.emplace_back(line);
}

int64_t LogWatch::expectedCount() const {
    std::lock_guard lock(m_mutex);
    return m_expected;
}

int64_t LogWatch::unexpectedCount() const {
    std::lock_guard lock(m_mutex);
    return m_unexpected;
}

std::vector<std::string> LogWatch::unexpectedSamples() const {
    std::lock_guard lock(m_mutex);
    return m_samples;
}
