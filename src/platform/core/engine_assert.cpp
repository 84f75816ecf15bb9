/*
 * Reports a failed PLATFORM_ASSERT on stderr and aborts the program.
 */
#include "platform/core/engine_assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void AssertFailed(std::string_view condition, std::string_view message, std::string_view file,
                  int line) {
    // The views need not end in a null character, so each is printed with an explicit length.
    std::fprintf(stderr, "%.*s:%d: engine precondition failed: %.*s (%.*s)\n",
                 static_cast<int>(file.size()), file.data(), line, static_cast<int>(message.size()),
                 message.data(), static_cast<int>(condition.size()), condition.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform::detail
