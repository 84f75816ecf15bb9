#pragma once

#include <string_view>

namespace platform::detail {
/// Prints the broken precondition with its place and stops the program.
[[noreturn]] void AssertFailed(std::string_view condition, std::string_view message,
                               std::string_view file, int line);
}  // namespace platform::detail

/// Checks a precondition of an engine call in every build: a call made at the wrong moment (a
/// component added to a dying object) stops the program at its cause instead of surfacing later
/// as a use-after-free. Not for bad data or faults of the world outside, which are reported.
#define PLATFORM_ASSERT(condition, message)                                              \
    do {                                                                                 \
        if (!(condition))                                                                \
            ::platform::detail::AssertFailed(#condition, (message), __FILE__, __LINE__); \
    } while (false)
