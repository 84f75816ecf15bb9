#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

/// Watches the game's log during a soak: every warning and error line is either expected (it
/// matches an entry of the allow-list, each kept with the reason it is harmless) or counted as
/// a fault. Lines still go to stderr. Installed for its lifetime; safe from any thread, since
/// the ads SDK may log from its own. Info lines are dropped unless MONKEY_INFO is set in the
/// environment (then they go to stderr too, for looking into a soak).
class LogWatch {
  public:
    struct Allowed {
        std::string_view fragment;  // a line containing this is expected
        std::string_view reason;
    };

    /// The lines a healthy headless soak may print, with why each is harmless.
    static const std::vector<Allowed>& ExpectedLines();
    /// The allow-list entry a warning or error line matches, or null for an unexpected line.
    static const Allowed* Match(std::string_view line);

    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;

    /// Sorts one line as the sink does (public so the sorting can be exercised directly).
    void Record(platform::LogLevel level, std::string_view line);

    int64_t expectedCount() const;
    int64_t unexpectedCount() const;
    /// The first few unexpected lines, for the summary.
    std::vector<std::string> unexpectedSamples() const;

  private:
    static constexpr size_t kSamples = 8;

    mutable std::mutex m_mutex;
    int64_t m_expected = 0;
    int64_t m_unexpected = 0;
    std::vector<std::string> m_samples;
    platform::Log::Sink m_previous;
};
