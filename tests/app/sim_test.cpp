#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

// Runs `dorvela sim` and returns its report lines.
std::vector<nlohmann::json> Sim(const std::string& args, const TempDir& dir) {
    const std::string command = std::string(DORVELA_BINARY) + " sim " + args + " --data-dir " +
                                (dir.path() / "data").string() + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<nlohmann::json> reports;
    char line[4096];
    while (pipe && std::fgets(line, sizeof line, pipe.get()))
        reports.push_back(nlohmann::json::parse(line));
    return reports;
}

// Each run starts from the garage the last one went back to: a run left the wrong way leaves a
// screen in the way of the next one, which then never gets going.
TEST(SimCommand, RunsLeaveForTheGarageThroughTheScreensAndTheNextOneDrivesAgain) {
    const struct {
        const char* args;
        bool timeout;
    } cases[] = {{"--runs 2", false}, {"--runs 2 --seconds 20", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        auto reports = Sim(c.args, dir);
        ASSERT_EQ(reports.size(), 2u);
        for (const auto& report : reports) {
            std::vector<std::string> keys;
            for (const auto& [key, value] : report.items()) keys.push_back(key);
            EXPECT_EQ(keys, (std::vector<std::string>{"car", "coins_earned", "course_length",
                                                      "distance", "end", "frames", "fuel_cans",
                                                      "game_seconds", "map", "wall_seconds"}));
            EXPECT_EQ(report["end"] == "timeout", c.timeout) << report["end"];
        }
        EXPECT_GT(reports[1]["distance"].get<int>(), reports[0]["distance"].get<int>() / 2);
    }
}

}  // namespace
