/*
 * Checks the unattended play behind `sim --monkey` part by part and then as a whole. LogWatch
 * sorts warnings and errors into expected and unexpected lines, ProcessMemory supplies the memory
 * figures, and MonkeyPlayer::Summary turns such results into a pass or a fail. A LogWatch listens
 * to the global log for as long as it lives, so its scope decides which lines are counted. The
 * last test runs the built game for a short soak and reads the JSON summary from its standard
 * output.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "command_line.h"
#include "log_watch.h"
#include "monkey_player.h"
#include "process_memory.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"

TEST(MonkeyCommand, TheOptionTakesHoursOnlyInTheSimulator) {
    const struct {
        std::vector<std::string> args;
        double hours;  // negative: refused
    } cases[] = {
        {{"sim", "--monkey", "2", "--seed", "9"}, 2.0},
        {{"sim", "--monkey", "0.1667"}, 0.1667},
        {{"sim", "--monkey", "-1"}, -1.0},
        {{"sim", "--monkey", "two"}, -1.0},
        {{"sim", "--monkey", "5000"}, -1.0},
        {{"sim", "--monkey"}, -1.0},
        {{"--monkey", "1"}, -1.0},  // the game itself has no monkey
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 2 ? c.args[2] : c.args.back());
        std::string error;
        auto parsed = CommandLine::Parse(c.args, error);
        if (c.hours < 0.0) {
            EXPECT_FALSE(parsed.has_value());
            // A refused value must be reported with the option's name, whether it is missing, out
            // of range, not a number or given without `sim`.
            EXPECT_NE(error.find("--monkey"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(parsed.has_value()) << error;
        EXPECT_DOUBLE_EQ(parsed->monkeyHours, c.hours);
    }
    std::string error;
    // A negative value stands for "no monkey", which is why negative hours cannot be accepted from
    // the command line.
    EXPECT_LT(CommandLine::Parse({"sim"}, error)->monkeyHours, 0.0) << "a plain sim plays runs";
}

TEST(MonkeyLog, WarningsAndErrorsAreSortedByTheAllowList) {
    LogWatch watch;
    // The counts are running totals over one watch, so the order of the lines matters. The Info
    // line leaves both at zero because only warnings and errors are sorted.
    const struct {
        platform::LogLevel level;
        const char* line;
        int expected, unexpected;  // counts after this line
    } lines[] = {
        {platform::LogLevel::Info, "Admob Initialized", 0, 0},
        {platform::LogLevel::Warning, "catalogue download failed: Couldn't resolve host name", 1,
         0},
        {platform::LogLevel::Error, "exception in Update of CarController2D on 'Car': boom", 1, 1},
        {platform::LogLevel::Warning, "share: the screen could not be captured; nothing was shared",
         2, 1},
        {platform::LogLevel::Warning, "catalogue failed", 2, 2},  // near a known line is not enough
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        platform::Log::Write(l.level, l.line);
        EXPECT_EQ(watch.expectedCount(), l.expected);
        EXPECT_EQ(watch.unexpectedCount(), l.unexpected);
    }
    // The samples hold the unexpected lines only, in the order they came; the two allowed warnings
    // are left out.
    EXPECT_EQ(watch.unexpectedSamples(),
              (std::vector<std::string>{"exception in Update of CarController2D on 'Car': boom",
                                        "catalogue failed"}));
    // Two unexpected lines are already recorded, so 20 more make 22. The count goes on while the
    // samples stop at 8, which keeps a flood of errors from swelling the summary.
    for (int i = 0; i < 20; ++i) watch.Record(platform::LogLevel::Error, "again");
    EXPECT_EQ(watch.unexpectedCount(), 22);
    EXPECT_EQ(watch.unexpectedSamples().size(), 8u) << "the summary keeps only the first few";
    // Each entry on the allow list has to say why its line is acceptable, so a new one without a
    // reason fails here.
    for (const LogWatch::Allowed& allowed : LogWatch::ExpectedLines())
        EXPECT_FALSE(allowed.reason.empty()) << allowed.fragment;
}

TEST(MonkeyLog, TheWatchPutsThePreviousSinkBack) {
    // The capture must be installed before the watch, because the watch has to return the log to
    // whatever sink it found. The inner block ends the watch before the next line is logged.
    LogCapture capture;
    { LogWatch watch; }
    platform::Log::Warning("after the soak");
    EXPECT_TRUE(capture.Contains("after the soak"));
}

TEST(MonkeyMemory, StatusFiguresAreReadInMegabytes) {
    // The figures are divided by 1024: 102400 kB resident gives 100 MB and 204800 kB of VmHWM
    // gives 200 MB. VmPeak, the peak of virtual memory, is there with a larger number to show that
    // it is not mistaken for the resident peak.
    const std::string status =
        "Name:\tdorvela\nVmPeak:\t  900000 kB\nVmHWM:\t  204800 kB\nVmRSS:\t  102400 kB\n";
    auto memory = ProcessMemory::Parse(status);
    ASSERT_TRUE(memory.has_value());
    EXPECT_DOUBLE_EQ(memory->residentMb, 100.0);
    EXPECT_DOUBLE_EQ(memory->peakMb, 200.0);
    EXPECT_FALSE(ProcessMemory::Parse("Name:\tx\nVmRSS:\t 1 kB\n")) << "no peak figure";
    EXPECT_FALSE(ProcessMemory::Parse("XVmHWM:\t 1 kB\nVmRSS:\t 1 kB\n"))
        << "a name must start its line";
    const ProcessMemory now = ProcessMemory::Now();
    EXPECT_GT(now.residentMb, 1.0);
    EXPECT_GE(now.peakMb, now.residentMb);
}

TEST(MonkeySummary, FailsOnAnUnexpectedLineMemoryGrowthOrAnEarlyEnd) {
    // The warm-up is a third of the soak but is held at 600 seconds for a long one: 7200 / 3 would
    // be 2400 and yields 600, while 600 / 3 yields 200.
    EXPECT_DOUBLE_EQ(MonkeyPlayer::WarmUpSeconds(7200.0), 600.0);
    EXPECT_DOUBLE_EQ(MonkeyPlayer::WarmUpSeconds(600.0), 200.0)
        << "a short soak warms up for a third";
    MonkeyPlayer::Summary good;
    good.atWarmUp = {100.0, 110.0};
    good.atEnd = {105.0, 116.0};
    // The peak rises from 110 to 116 MB. Five percent of 110 is only 5.5, so the fixed allowance
    // of 8 MB is what lets this pass.
    ASSERT_TRUE(good.passed()) << "6 MB within 8 MB";
    const struct {
        const char* what;
        void (*spoil)(MonkeyPlayer::Summary&);
    } cases[] = {
        {"an unexpected line", [](MonkeyPlayer::Summary& s) { s.unexpectedLines = 1; }},
        {"peak grew by 9 MB", [](MonkeyPlayer::Summary& s) { s.atEnd.peakMb = 119.0; }},
        {"peak grew by more than 5 % of a large process",
         [](MonkeyPlayer::Summary& s) {
             // For a large process the allowance is 5 % instead: 400 MB allows 20, so growth of 21
             // fails.
             s.atWarmUp.peakMb = 400.0;
             s.atEnd.peakMb = 421.0;
         }},
        {"the engine stopped early", [](MonkeyPlayer::Summary& s) { s.ended = false; }},
    };
    for (const auto& c : cases) {
        // Each case spoils a fresh copy of the passing summary, so a failure can only come from
        // that one change. The JSON verdict must agree with passed().
        MonkeyPlayer::Summary s = good;
        c.spoil(s);
        EXPECT_FALSE(s.passed()) << c.what;
        EXPECT_EQ(nlohmann::json::parse(s.ToJson())["result"], "fail") << c.what;
    }
    MonkeyPlayer::Summary sanitized = good;  // resident memory grew, the heap did not
    // Resident growth of 190 MB would fail by itself. Once heap peaks are given they are judged
    // instead: 60 to 62 MB passes, and 60 to 69 MB exceeds the 8 MB allowance.
    sanitized.atEnd.peakMb = 300.0;
    sanitized.heapPeakAtWarmUpMb = 60.0;
    sanitized.heapPeakMb = 62.0;
    EXPECT_TRUE(sanitized.passed()) << "under the sanitizer the heap decides";
    sanitized.heapPeakMb = 69.0;
    EXPECT_FALSE(sanitized.passed()) << "the heap grew by 9 MB";
    MonkeyPlayer::Summary large = good;
    large.atWarmUp.peakMb = 400.0;
    large.atEnd.peakMb = 419.0;
    EXPECT_TRUE(large.passed()) << "19 MB is within 5 % of 400 MB";
}

// A few simulated minutes of the real game: it boots, gets past the consent screen, plays and
// leaves runs and reports every figure of the summary.
TEST(MonkeyCommand, AShortSoakPlaysTheGameAndPasses) {
    TempDir dir;
    // 0.05 hours are 180 seconds, the least simulated time accepted below.
    GameProcess r = RunGame("sim --monkey 0.05 --seed 3 --data-dir " + dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    // The whole standard output is parsed, so the game may print nothing there except the summary;
    // anything else would break the parse.
    auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["result"], "ok");
    EXPECT_TRUE(summary["ended"].get<bool>());
    EXPECT_GE(summary["simulated_seconds"].get<double>(), 180.0);
    EXPECT_EQ(summary["unexpected_lines"], 0);
    for (const char* screen : {"gpdr", "menu"})
        EXPECT_TRUE(summary["screens"].contains(screen)) << screen;
    EXPECT_GT(summary["presses"].get<int>(), 20);
    EXPECT_GT(summary["distinct_controls"].get<int>(), 5);
    EXPECT_GT(summary["peak_rss_mb"].get<double>(), 10.0);
    // Only the presence of these figures is checked, since their values depend on how the run goes
    // and on the machine.
    for (const char* key : {"runs", "restarts", "links_opened", "coins_given", "rss_mb_warm_up",
                            "rss_mb_end", "peak_growth_mb", "wall_seconds", "frames"})
        EXPECT_TRUE(summary.contains(key)) << key;
    EXPECT_GT(summary["coins_given"].get<int>(), 0) << "a fresh wallet is topped up at once";
}
