/*
 * Checks the command line at two levels: the parser is called directly in this process, and the
 * built game is started as a child whose exit code, error output and stored files are examined.
 * The child is expected to end with 0 after a normal run, 2 for bad arguments and 1 for broken
 * content. Content mistakes reach it through an environment variable naming an edited copy, so
 * that copy has to stand from before the child starts until it has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "command_line.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"
#include "test_paths.h"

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
        {{"sim", "--fps"}, "unknown option '--fps'"},  // sim draws nothing
        {{"--race"}, "option '--race' needs a value"},
        {{"sim", "--race", "x"}, "unknown option '--race'"},  // a race is the player's
        {{"sim", "--daily", "0"}, "hours above 0, at most 24"},
        {{"sim", "--daily", "25"}, "hours above 0, at most 24"},
        {{"sim", "--daily", "soon"}, "hours above 0, at most 24"},
    };
    for (const Case& c : cases) {
        // Declared per case, so a message left by an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(c.args, error).has_value()) << c.args.front();
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    auto ok = CommandLine::Parse({"--headless", "--frames", "600", "--data-dir", "/tmp/x"}, error);
    // ASSERT, since the lines below dereference the result and an empty one must end the test
    // here.
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(ok->headless);
    EXPECT_EQ(ok->frames, 600);
    EXPECT_EQ(ok->dataDir, "/tmp/x");
    auto notch =
        CommandLine::Parse({"shot", "--out", "x.png", "--safe-area", "132,0,96,63"}, error);
    ASSERT_TRUE(notch.has_value()) << error;
    // The order is left, top, right, bottom: 132 is the left inset, 63 the bottom one. The extra
    // parentheses keep the macro from splitting its arguments at the commas of the array.
    EXPECT_EQ(notch->safeArea, (std::array<int, 4>{132, 0, 96, 63}));
    EXPECT_FALSE(ok->showFps);
    EXPECT_TRUE(CommandLine::Parse({"--fps"}, error)->showFps);
    EXPECT_TRUE(CommandLine::Parse({"shot", "--out", "x.png", "--fps"}, error)->showFps);
    // Contains '#' and '=' and has to come back unchanged as one value.
    const std::string link = "https://dorvela.github.io/oyna/#yaris=RERI";
    EXPECT_EQ(CommandLine::Parse({"--race", link}, error)->raceLink, link);
    EXPECT_DOUBLE_EQ(
        CommandLine::Parse({"sim", "--economy", "5", "--daily", "1.5"}, error)->dayHours, 1.5);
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

namespace {

// Points the game at a copy of the content with one file rewritten, for as long as it lives.
class BrokenContent {
  public:
    // Only the first match is replaced: turning "{" into "{{" doubles just the first brace of the
    // file, and the price edit lands on the entry the messages call cars[0]. When `from` is not
    // found the file keeps its content, and the case fails for want of its message.
    BrokenContent(const std::string& file, const std::string& from, const std::string& to) {
        std::filesystem::copy(DORVELA_CONTENT_DIR, m_dir.path() / "content");
        const auto path = m_dir.path() / "content" / file;
        std::string text = ReadTextFile(path);
        const auto at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a game is started.
        std::ofstream(path) << text;
        setenv("DORVELA_CONTENT_DIR", (m_dir.path() / "content").c_str(), 1);
    }
    ~BrokenContent() { unsetenv("DORVELA_CONTENT_DIR"); }
    const std::filesystem::path& dataDir() const { return m_dir.path(); }

  private:
    TempDir m_dir;
};

// The lines of `err` that are the game's own error lines, not its log.
int ErrorLines(const std::string& err) {
    int n = 0;
    // A last line without a newline counts too, since `end` is capped at the size. For "dorvela:
    // a\nlog\n", 15 characters long, `at` goes 0, 11, 15: the first line counts, the second does
    // not, and the loop ends.
    for (size_t at = 0; at < err.size();) {
        const size_t end = std::min(err.find('\n', at), err.size());
        // The prefix is 9 characters long; a shorter last line simply compares unequal.
        n += err.compare(at, 9, "dorvela: ") == 0;
        at = end + 1;
    }
    return n;
}

}  // namespace

TEST(CommandLine, AContentMistakeStopsStartUpWithOneLineAndExitCodeOne) {
    struct Case {
        std::string file, from, to, command, message;
    };
    const Case cases[] = {
        {"cars.json", "\"price\": 0", "\"price\": -5", "--headless --frames 30",
         "dorvela: cars.json: cars[0].price: expected a whole number"},
        {"maps.json", "{", "{{", "shot --out /dev/null", "dorvela: maps.json: not valid JSON"},
        {"cars.json", "\"price\": 0", "\"price\": \"free\"", "sim --runs 1 --seconds 1",
         "dorvela: cars.json: cars[0].price"},
        // The second course takes the first one's ID: they would share what is stored of them.
        {"maps.json", "\"ID\": \"Pw7Rmk2Hxe\"", "\"ID\": \"Kq3Ldn8Tva\"", "--headless --frames 30",
         "dorvela: maps.json: maps[1].ID: another map has this ID already (got \"Kq3Ldn8Tva\")"},
        {"cars.json", "\"ID\": \"Pk4Mn8Vb2R\"", "\"ID\": \"Hb7Kq2Lm9X\"", "--headless --frames 30",
         "dorvela: cars.json: cars[1].ID: another car has this ID already (got \"Hb7Kq2Lm9X\")"},
        // A body shape folded flat: every corner on one line.
        {"cars.json",
         "[[-1.82, 0.66], [1.2, 0.66], [0.02, 1.18], [-0.3, 1.25], [-1.2, 1.25], [-1.64, 1.1], "
         "[-1.8, 0.8]]",
         "[[-1.6, 0.62], [0.0, 0.62], [1.6, 0.62], [0.8, 0.62]]", "--headless --frames 30",
         "dorvela: cars.json: cars[0].shapes[1]: a body shape must enclose an area"},
        // The car pulls with 250 while its power bar shows level 1 of its engine, 200.
        {"cars.json", "\"torque\": 200", "\"torque\": 250", "shot --out /dev/null",
         "dorvela: cars.json: cars[0].torque: level 1 of its engine in modifications.json says "
         "200 (got 250)"},
        // A day of the calendar that pays less than the one before it.
        {"daily.json", "[100, 150", "[100, 90", "--headless --frames 30",
         "dorvela: daily.json: reward.prizes[1]: a day pays no less than the one before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Must outlive the run below, because its destructor takes the variable away again.
        BrokenContent content(c.file, c.from, c.to);
        GameProcess run = RunGame(c.command + " --data-dir " + content.dataDir().string());
        EXPECT_EQ(run.exitCode, 1) << c.command << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A mistake reported twice, or followed by a second complaint, fails here even though the
        // message was found.
        EXPECT_EQ(ErrorLines(run.err), 1) << run.err;
        // Common C++ runtimes print this word when an exception goes uncaught; a content mistake
        // has to end in an ordinary exit instead.
        EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    }
}
