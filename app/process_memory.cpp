#include "process_memory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define DORVELA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DORVELA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(DORVELA_ADDRESS_SANITIZER)
#include <cstddef>
// The sanitizer runtime's count of bytes allocated and not yet freed (its public allocator
// interface; declared here since the compiler's copy of that header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The kibibytes of a line "Name:   12345 kB", found by its name at the start of a line.
std::optional<double> FieldMb(std::string_view status, std::string_view name) {
    size_t at = 0;
    while ((at = status.find(name, at)) != std::string_view::npos) {
        if (at == 0 || status[at - 1] == '\n') break;
        at += name.size();
    }
    if (at == std::string_view::npos) return std::nullopt;
    size_t digits = status.find_first_of("0123456789", at + name.size());
    if (digits == std::string_view::npos) return std::nullopt;
    long long kib = 0;
    auto [end, ec] = std::from_chars(status.data() + digits, status.data() + status.size(), kib);
    if (ec != std::errc()) return std::nullopt;
    return static_cast<double>(kib) / 1024.0;
}

}  // namespace

std::optional<ProcessMemory> ProcessMemory::Parse(std::string_view status) {
    auto resident = FieldMb(status, "VmRSS:");
    auto peak = FieldMb(status, "VmHWM:");
    if (!resident || !peak) return std::nullopt;
    return ProcessMemory{*resident, *peak};
}

ProcessMemory ProcessMemory::Now() {
    std::ifstream file("/proc/self/status");
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str()).value_or(ProcessMemory{});
}

std::optional<double> ProcessMemory::SanitizerHeapMb() {
#if defined(DORVELA_ADDRESS_SANITIZER)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    return std::nullopt;
#endif
}
