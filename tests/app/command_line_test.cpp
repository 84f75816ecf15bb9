#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "command_line.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"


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
        {{"shot", "--safe-area", "120,0,120"}, "LEFT,TOP,RIGHT,BOTTOM"},
        {{"shot", "--safe-area", "120,0,120,-4"}, "LEFT,TOP,RIGHT,BOTTOM"},
        {{"shot", "--safe-area", "120,0,120,60,1"}, "LEFT,TOP,RIGHT,BOTTOM"},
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
    auto notch = CommandLine::Parse({"shot", "--out", "x.png", "--safe-area", "132,0,96,63"}, error);
    ASSERT_TRUE(notch.has_value()) << error;
    EXPECT_EQ(notch->safeArea, (std::array<int, 4>{132, 0, 96, 63}));
}

TEST(CommandLine, TheGameRunsHeadlessForAGivenNumberOfFramesAndLeavesItsStore) {
    TempDir dir;
    GameProcess run = RunGame("--headless --frames 600 --data-dir " + dir.path().string());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.db"));

    GameProcess bad = RunGame("--nope");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("unknown option '--nope'"), std::string::npos);
    EXPECT_NE(bad.err.find("usage: dorvela"), std::string::npos);
}
