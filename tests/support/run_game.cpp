/*
 * Runs the game binary through the shell with both output streams sent to files, then returns
 * their text with the exit code.
 */
#include "support/run_game.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/engine_fixture.h"
#include "test_paths.h"

std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

GameProcess RunGame(const std::string& args) {
    TempDir dir;
    const auto out = dir.path() / "stdout.txt";
    const auto err = dir.path() / "stderr.txt";
    const std::string command =
        std::string(DORVELA_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    // The files are read before `dir` goes out of scope and removes them.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadTextFile(out), ReadTextFile(err)};
}
