#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "command_line.h"
#include "support/engine_fixture.h"

namespace {

struct Outcome {
    int exitCode;
    std::string output;
};

Outcome RunGame(const std::string& arguments) {
    std::string command = std::string(DORVELA_BINARY) + " " + arguments + " 2>&1";
    Outcome outcome{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 512> buffer{};
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace

TEST(CommandLine, BadArgumentsNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "option '--frames' needs a value"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames", "12x"}, "whole number"},
        {{"--data-dir"}, "needs a value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error).has_value()) << c.args.front();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    auto ok = CommandLine::Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x"}, error);
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(ok->frames, 600);
    EXPECT_EQ(ok->dataDir, "/tmp/x");
}

TEST(CommandLine, TheGameRunsHeadlessForAGivenNumberOfFramesAndLeavesItsStore) {
    TempDir dir;
    Outcome run = RunGame("--headless --frames 600 --data-dir " + dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.db"));

    Outcome bad = RunGame("--nope");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown option '--nope'"), std::string::npos);
    EXPECT_NE(bad.output.find("usage: dorvela"), std::string::npos);
}
