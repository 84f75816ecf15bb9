#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// The game's diagnostic log. Lines go to stderr unless a sink is installed (tests record them).
/// Safe to call from any thread.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    /// Replaces the sink and returns the previous one; an empty sink restores stderr.
    static Sink SetSink(Sink sink);
};

}  // namespace platform
