/*
 * Parses the arguments, answers help and version itself and hands the rest to GameApp::Run, whose
 * result becomes the exit code. A bad command line exits with 2, a content error with 1.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "game_app.h"
#include "platform/content/content_error.h"

int main(int argc, char** argv) {
    // Drops the program name, so Parse sees the arguments alone.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "dorvela: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("dorvela %s\n", DORVELA_VERSION);
        return 0;
    }
    try {
        return GameApp::Run(*options);
    } catch (const platform::ContentError& e) {
        // An authoring mistake is the maker's to fix: one line naming file, field and value.
        std::fprintf(stderr, "dorvela: %s\n", e.what());
        return 1;
    }
}
