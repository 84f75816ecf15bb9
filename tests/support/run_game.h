#pragma once

#include <string>

/// What the game binary printed and how it ended.
struct GameProcess {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the built `dorvela` with `args` (shell words) and collects its output.
GameProcess RunGame(const std::string& args);
