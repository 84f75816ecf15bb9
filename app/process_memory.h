#pragma once

#include <optional>
#include <string_view>

/// This process's resident memory as the kernel reports it in /proc/self/status.
struct ProcessMemory {
    double residentMb = 0.0;  // VmRSS
    double peakMb = 0.0;      // VmHWM: the most resident memory so far

    /// Now; zeros when /proc is not there.
    static ProcessMemory Now();
    /// The heap the program holds now, in a build with AddressSanitizer; empty otherwise. There
    /// resident memory mostly counts the sanitizer's own quarantine of freed blocks and its
    /// shadow, which grow for a long while whatever the program does.
    static std::optional<double> SanitizerHeapMb();
    /// Reads the two figures out of the text of a status file; empty when either is missing.
    static std::optional<ProcessMemory> Parse(std::string_view status);
};
