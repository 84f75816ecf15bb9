#pragma once

#include <filesystem>
#include <string>

/// What the game binary printed and how it ended.
struct GameProcess {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built `dorvela` with `args` (shell words) and collects its output.
GameProcess RunGame(const std::string& args);

/// The whole of a text file; empty when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& file);
