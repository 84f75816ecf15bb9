#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"
#include "support/run_game.h"

TEST(SimCommand, BadRequestsFailWithOneLineAndExitTwo) {
    TempDir dir;
    const std::string data = " --data-dir " + dir.path().string();
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"sim --map Narnia", "unknown map 'Narnia'"},
        {"sim --car 99", "car index 99 is out of range"},
        {"sim --seconds -5", "option '--seconds'"},
        {"sim --drive fast", "option '--drive'"},
        {"sim --runs x", "option '--runs'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        GameProcess r = RunGame(c.args + data);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST(SimCommand, ReportsEachRunAndStoresItsRecords) {
    TempDir dir;
    GameProcess r = RunGame("sim --map istanbul --drive idle --seconds 3 --runs 2 --data-dir " +
                            dir.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int runs = 0;
    while (std::getline(lines, line)) {
        auto report = nlohmann::json::parse(line);
        EXPECT_EQ(report["map"], "İstanbul");
        EXPECT_EQ(report["end"], "timeout");  // idling never ends a run on its own within 3 s
        EXPECT_EQ(report["distance"], 0);
        EXPECT_GE(report["game_seconds"].get<double>(), 3.0);
        EXPECT_GT(report["course_length"].get<double>(), 1000.0);
        for (const char* key : {"car", "coins_earned", "fuel_cans", "frames", "wall_seconds"})
            EXPECT_TRUE(report.contains(key)) << key;
        ++runs;
    }
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.db"));
}

// Each run starts from the garage the one before went back to, through the game-over screen's
// garage button or, after a timeout, the pause screen's: a run left the wrong way leaves a
// screen in the way of the next one, which then never gets going.
TEST(SimCommand, RunsLeaveForTheGarageThroughTheScreensAndTheNextOneDrivesAgain) {
    const struct {
        const char* args;
        bool timeout;
    } cases[] = {{"--runs 2", false}, {"--runs 2 --seconds 20", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        GameProcess r =
            RunGame(std::string("sim ") + c.args + " --data-dir " + dir.path().string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream lines(r.out);
        std::vector<nlohmann::json> reports;
        for (std::string line; std::getline(lines, line);)
            reports.push_back(nlohmann::json::parse(line));
        ASSERT_EQ(reports.size(), 2u);
        for (const auto& report : reports)
            EXPECT_EQ(report["end"] == "timeout", c.timeout) << report["end"];
        EXPECT_GT(reports[1]["distance"].get<int>(), reports[0]["distance"].get<int>() / 2);
    }
}
