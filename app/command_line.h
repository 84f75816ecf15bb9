#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the player or a tool asked for on the command line.
struct CommandLine {
    std::string dataDir;      // empty: the default data dir
    bool headless = false;
    int64_t frames = -1;      // -1: until the player quits
    bool help = false;
    bool version = false;

    /// Parses the arguments after the program name; on a bad one, `error` names it.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};
