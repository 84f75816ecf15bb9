/*
 * Passes each diagnostic line, under one mutex, to the installed sink or, without one, to stderr.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>

namespace platform {

namespace {
std::mutex s_mutex;
Log::Sink s_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(s_mutex);
    // The sink runs with the non-recursive mutex held, so it must not call Log itself.
    if (s_sink) {
        s_sink(level, line);
        return;
    }
    // A string_view need not end in a null, so the precision bounds the print.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()),
                 line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(s_mutex);
    Sink previous = std::move(s_sink);
    s_sink = std::move(sink);
    return previous;
}

}  // namespace platform
